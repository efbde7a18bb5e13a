#pragma once
// The field that edits one line of text on the screen, in insert or overwrite mode. Its
// three operations may be replaced by a derived field: where keys come from, which
// characters it takes, and how keys are translated before it handles them.

#include <cstdint>
#include <string>

#include "containererror.h"

// Polls the BIOS keyboard (shift state, then a waiting key) until a key is there; its code.
uint16_t waitKey();

class LineEditor {
 public:
  // Error 1 ("line editor - not enough memory") when the saved copy cannot be had.
  LineEditor(int maxLength, bool insertMode);
  virtual ~LineEditor() = default;

  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) {
    return lineEditorErrors.set(handler);
  }

  // Waits for a key and gives its BIOS code.
  virtual uint16_t getKey();
  // Every character above 31, so 128 to 255 as well.
  virtual bool acceptChar(uint8_t character, const std::string& text, int position);
  virtual uint16_t mapKey(uint16_t key, const std::string& text, int position);

  // Edits text, shown at screen (row, column), with the cursor at position. Given a key,
  // handles that key alone and gives 4. Given none, reads keys until Enter, Up or Down
  // (1, 2, 3; trailing blanks removed) or Esc (0; the text as it came).
  int edit(std::string& text, int position, int row, int column, uint16_t key = 0);

  void setMaxLength(int length) { max_ = length; }
  int maxLength() const { return max_; }
  bool insertMode() const { return insert_; }
  int length() const { return length_; }      // of the text after the last key
  int position() const { return position_; }  // of the cursor after the last key

 private:
  void handle(uint16_t key, std::string& text);
  void type(uint8_t character, std::string& text);
  void wordLeft(const std::string& text);
  void wordRight(const std::string& text);

  std::string saved_;
  bool insert_;
  int max_;
  int length_ = -1;
  int position_ = -1;
};
