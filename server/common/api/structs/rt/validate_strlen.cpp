/*
 * qzstrlen: the length of a text as the server will store it.
 *
 * Names are limited by the server in its own code set, so the validators
 * measure them after converting from the client's code set. The conversion
 * buffer is sized for the worst case of the route between the two code sets
 * (convertStrBound), never for a fixed factor of the input, so no route can
 * write past it. Texts up to the length of a name convert into a buffer on
 * the stack; longer ones get a heap block.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_validate.h"
#include "runtime/conv.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "base/qz_alloc.h"

using qz::runtime::CurrentRuntimeContext;

namespace {

/* Big enough for the worst route of a 255-byte name (4 x 255 + 16). */
constexpr size_t kStackBufferSize = 1280;

QZULong32 Clamp(size_t n) { return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<QZULong32>(n); }

}  // namespace

QZULong32 qzstrlen(const char *text) {
  if (text == nullptr) return 0;
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return 0;
  size_t length = std::strlen(text);
  /* A call's argument checks run before its call lock, while another
   * call of the session may be setting the code sets. */
  int from = __atomic_load_n(&session->clientCodeSet, __ATOMIC_RELAXED);
  int to = __atomic_load_n(&session->serverCodeSet, __ATOMIC_RELAXED);
  if (from == to) return Clamp(length);

  size_t size = convertStrBound(length, from, to);
  char stackBuffer[kStackBufferSize];
  char *buffer = stackBuffer;
  if (size > sizeof stackBuffer) {
    buffer = static_cast<char *>(qz::Malloc(size));
    /* Without a buffer the text counts as its worst case. */
    if (buffer == nullptr) return Clamp(3 * length + 1);
  }
  size_t converted = 0;
  convertStrExtN(text, from, buffer, size, to, &converted);
  if (buffer != stackBuffer) std::free(buffer);
  return Clamp(converted > length ? converted : length);
}
