// Which kind of image the terminal shows: the user's word, else the terminal database.

#include <chafa.h>

#include <cstdlib>

#include "images.h"

namespace pc::graphics {

namespace {

ImageKind detected_kind() {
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

}  // namespace

ImageKind image_kind_named(std::string_view name, ImageKind otherwise) {
  if (name == "symbols") return ImageKind::symbols;
  if (name == "sixel") return ImageKind::sixel;
  if (name == "kitty") return ImageKind::kitty;
  if (name == "iterm2") return ImageKind::iterm2;
  return otherwise;
}

ImageKind image_kind_from_environment() {
  const char* chosen = std::getenv("KELVORA_GRAPHICS_MODE");
  return chosen && *chosen ? image_kind_named(chosen, detected_kind()) : detected_kind();
}

}  // namespace pc::graphics
