/*
 * The services only the host offers to the entry calls' neighbours: server
 * properties, keyword values and checks, flushing pending SQL; and the move
 * of a text-string list into an API text list.
 */
#include <cstdlib>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "host_records.h"
#include "qzapi_status.h"
#include "reply_moves.h"

using namespace qzi;

// The property numbers go out as a deep copy owned by this call, and the reply's list is handed to
// the caller or released. The control step comes before the copy, so its early return has no copy
// to release. A null or empty `props` leaves the request's list zeroed.
extern "C" QZI_EXPORT int QZIGetServerProps(QZIControlStruct *control, const QZUnsignedIntList *props,
                                            QZPropList *propList, QZStatusList *status) {
  Frame f(CallId::QZIGetServerProps, status);
  if (!f.Open(true)) return f.Result();
  ServerPropsRequest request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  if (props != nullptr && props->numItems != 0) {
    int rc = CopyQZUnsignedIntList(&request.props, props);
    if (rc != 0) return rc;
  }
  ServerPropsReply reply = {};
  bool served = f.Serve(&request, &reply);
  // The copy is released before the outcome is looked at, so the served and failed paths both
  // leave nothing of it behind.
  FreeQZUnsignedIntList(&request.props, QZ_FALSE);
  f.Merge(&reply.status);
  if (!served) {
    FreeQZPropList(&reply.propList, QZ_FALSE);
    return f.Failed();
  }
  MoveOrRelease(&reply.propList, propList, FreeQZPropList);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIConvertKeyWordToValue(QZLong32 keyword, QZValueStruct *value, QZStatusList *status) {
  Frame f(CallId::QZIConvertKeyWordToValue, status);
  if (!f.Open(false, false)) return f.Result();
  if (value == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, "QZIConvertKeyWordToValue");
  KeywordRequest request = {keyword};
  KeywordReply reply = {};
  bool served = f.Serve(&request, &reply);
  f.Merge(&reply.status);
  if (!served) {
    // On failure `*value` stays untouched, and whatever the reply already holds is released here.
    // QZ_FALSE fits because the record itself is on the stack.
    FreeQZValueStruct(&reply.value, QZ_FALSE);
    return f.Failed();
  }
  *value = reply.value;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZICheckStringForKeyword(const char *text, const QZUnsignedIntList *list, void **result,
                                                   QZStatusList *status) {
  Frame f(CallId::QZICheckStringForKeyword, status);
  if (!f.Open(false, false)) return f.Result();
  if (result == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, "QZICheckStringForKeyword");
  KeywordCheckRequest request = {};
  request.text = text;
  // Only the list record is copied: its array is still the caller's, so nothing is released after
  // the call, unlike in QZIGetServerProps.
  if (list != nullptr) request.list = *list;
  // The pointer stored at `*result` is read as input, so the caller must set it before the call.
  request.result = *result;
  KeywordCheckReply reply = {};
  bool served = f.Serve(&request, &reply);
  f.Merge(&reply.status);
  if (!served) return f.Failed();
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIQzFlushSQL(QZStatusList *status) {
  Frame f(CallId::QZIQzFlushSQL, status);
  if (!f.Open(false, false)) return f.Result();
  FlushSqlRequest request = {0};
  StatusReply reply = {};
  bool served = f.Serve(&request, &reply);
  f.Merge(&reply.status);
  if (!served) return f.Failed();
  return f.Highest();
}

// Moves the texts without duplicating them: a source of 2 items ends as {0, null}, and the target
// holds the same two text pointers in a new array.
extern "C" QZI_EXPORT int QzTSLToQZTSL(QZTextStringList *target, QZTextStringList *source) {
  if (target == nullptr || source == nullptr) return QZ_COPY_NO_MEMORY;
  // The target is overwritten without being released, so it must own nothing on entry. It must
  // also be a different record from the source, whose count would otherwise be lost here.
  target->numItems = 0;
  target->textStringList = nullptr;
  const QZULong32 n = source->numItems;
  if (n == 0 || source->textStringList == nullptr) {
    // A zero-item list may still own an array; when the array is null, free does nothing.
    std::free(source->textStringList);
    source->textStringList = nullptr;
    return 0;
  }
  auto **texts = static_cast<char **>(std::calloc(n, sizeof(char *)));
  if (texts == nullptr) {
    /* The source goes whole, and is left empty: nothing of it is released
     * twice when its owner releases it again. */
    FreeQZTextStringList(source, QZ_FALSE);
    source->numItems = 0;
    source->textStringList = nullptr;
    return QZ_COPY_NO_MEMORY;
  }
  for (QZULong32 i = 0; i < n; ++i) {
    texts[i] = source->textStringList[i];
    source->textStringList[i] = nullptr;
  }
  /* The source keeps no count over a missing array: it stays releasable. */
  std::free(source->textStringList);
  source->textStringList = nullptr;
  source->numItems = 0;
  // The target is filled in only after every pointer has moved, so a failed allocation leaves it
  // an empty list.
  target->numItems = n;
  target->textStringList = texts;
  return 0;
}
