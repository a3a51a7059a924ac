#include "text/language.h"

#include "platform/captions.h"

int g_nLanguage = 0;

namespace {
// The layer shows bound captions in the language this global selects.
const bool kCaptionLanguageBound = (platform::BindCaptionLanguage(&g_nLanguage), true);
} // namespace
