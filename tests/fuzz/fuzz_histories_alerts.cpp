/*
 * The texts of diaries, status histories and alert messages as they come
 * from a server, through the API's decoders. Input: a selector byte, then
 * the text (an alert message is taken with its length, zero bytes and all;
 * the others made zero-terminated).
 */
#include <string>

#include "fuzz_support.h"
#include "qzapi.h"
#include "qzapi_calls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  QZStatusList status{0, nullptr};
  switch (data[0] % 3) {
    case 0: {
      QZDiaryList d{};
      QZDecodeDiary(qzfuzz::Control(), text.c_str(), &d, &status);
      FreeQZDiaryList(&d, QZ_FALSE);
      break;
    }
    case 1: {
      QZStatusHistoryList h{};
      QZDecodeStatusHistory(qzfuzz::Control(), text.c_str(), &h, &status);
      FreeQZStatusHistoryList(&h, QZ_FALSE);
      break;
    }
    default: {
      QZTimestamp time = 0;
      char *texts[6] = {};
      QZDecodeAlertMessage(qzfuzz::Control(), text.data(), static_cast<QZULong32>(text.size()), &time,
                           nullptr, nullptr, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4],
                           &texts[5], &status);
      for (char *t : texts) std::free(t);
      break;
    }
  }
  FreeQZStatusList(&status, QZ_FALSE);
  return 0;
}
