// Which kind of image the terminal shows: the user's word, else the terminal database,
// else the terminal's own answer.

#include <chafa.h>

#include <cstdlib>

#include "images.h"

namespace pc::graphics {

std::optional<ImageKind> image_kind_named(std::string_view name) {
  if (name == "symbols") return ImageKind::symbols;
  if (name == "sixel") return ImageKind::sixel;
  if (name == "kitty") return ImageKind::kitty;
  if (name == "iterm2") return ImageKind::iterm2;
  return std::nullopt;
}

std::optional<ImageKind> chosen_image_kind() {
  const char* chosen = std::getenv("KELVORA_GRAPHICS_MODE");
  return chosen ? image_kind_named(chosen) : std::nullopt;
}

ImageKind database_image_kind() {
  gchar** environment = g_get_environ();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  g_strfreev(environment);
  ImageKind kind = ImageKind::symbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) kind = ImageKind::kitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) kind = ImageKind::iterm2;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) kind = ImageKind::sixel;
  chafa_term_info_unref(info);
  return kind;
}

bool attributes_say_sixel(std::string_view parameters) {
  // The first parameter is the terminal's class; the rest are what it can do.
  std::size_t at = parameters.find(';');
  while (at != std::string_view::npos) {
    std::size_t end = parameters.find(';', at + 1);
    if (parameters.substr(at + 1, end == std::string_view::npos ? end : end - at - 1) == "4") return true;
    at = end;
  }
  return false;
}

}  // namespace pc::graphics
