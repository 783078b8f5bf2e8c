/*
 * The wrappers of the session calls. Only the start and the end of a
 * session write the control record's session into the proxy.
 */
#include <cstdlib>

#include "entry_blocks.h"
#include "frame.h"
#include "session_context.h"
#include "variant_layouts_admin.h"

QZJNI_BEGIN

using CharSetName = Returned<Name<16>>;

QZ_WRAPPER(QZBeginBulkEntryTransaction)
QZ_WRAPPER(QZEndBulkEntryTransaction, UInt, Out<QZBulkEntryReturnList>)
QZ_WRAPPER(QZGetServerCharSet, CharSetName)
QZ_WRAPPER(QZGetClientCharSet, CharSetName)
QZ_WRAPPER(QZSetImpersonatedUser, In<AccessName>)
QZ_WRAPPER(QZSetSessionVariable, UInt, In<QZValueStruct>)
QZ_WRAPPER(QZGetSessionVariable, UInt, Out<QZValueStruct>)
QZ_WRAPPER(QZInitApiSourceGuid, Out<Text>)
QZ_WRAPPER(QZStartRecording, In<Text>, In<Text>)
QZ_WRAPPER(QZStopRecording)

/* A start on a proxy that names a live session ends that session first
 * (the client library does so): its entry-block lists and its handle go
 * with it, so that no handle is left naming a freed session. Starts and
 * ends of one proxy's session take turns (ProxySessionLock). */
template <auto Call, class... P>
jobject StartSession(jobject proxy, jobject args) {
  ProxySessionLock turn(proxy);
  CallFrame frame(proxy, args);
  void *earlier = frame.Control()->sessionId;
  int32_t handle = earlier != nullptr ? SessionHandleOf(frame.Control()) : 0;
  std::tuple<P...> params;
  ReadParams(frame, params);
  /* A refused input starts nothing and leaves the proxy as it was. */
  bool refused = frame.InputRefused();
  int returnCode = refused ? QZ_RETURN_ERROR : std::apply([&](P &...p) {
    return Call(frame.Control(), p.Pass()..., frame.Status());
  }, params);
  if (earlier != nullptr && frame.Control()->sessionId != earlier) {
    gEntryBlockListMap().DropSession(handle);
    ForgetSession(earlier);
  }
  if (!refused) {
    frame.WriteSession();
  }
  jobject result = frame.Result(returnCode, SlotCount<P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

jobject APIQZInitialization(jobject proxy, jobject args) { return StartSession<&QZInitialization>(proxy, args); }
jobject APIQZInitializationWithLogs(jobject proxy, jobject args) {
  return StartSession<&QZInitializationWithLogs, In<Text>, In<Text>, Bool>(proxy, args);
}

/* With a context, the proxy names no session after a successful end; the
 * session's entry-block lists and its handle go with it. */
jobject APIQZTermination(jobject proxy, jobject args) {
  ProxySessionLock turn(proxy);
  CallFrame frame(proxy, args);
  void *session = frame.Control()->sessionId;
  int32_t handle = SessionHandleOf(frame.Control());
  if (frame.InputRefused()) {
    return frame.Result(QZ_RETURN_ERROR, 3, [](ResultSlots &) {});
  }
  int returnCode = QZTermination(frame.Control(), frame.Status());
  if (session != nullptr && frame.Control()->sessionId != session) {
    gEntryBlockListMap().DropSession(handle);
    ForgetSession(session);
  }
  if (frame.HasContext()) {
    frame.WriteSession();
  }
  return frame.Result(returnCode, 3, [](ResultSlots &) {});
}

/* The call takes only the number and hands back a new text: always 0 and
 * an empty status list; slot 3 is the text (null without one). */
jobject APIQZGetTextForErrorMessage(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<Int> params;
  ReadParams(frame, params);
  Text text{QZGetTextForErrorMessage(std::get<0>(params).local)};
  jobject result = frame.Result(0, 4, [&](ResultSlots &out) { out.Set(3, WriteLocal(Ctrl(), text)); });
  ReleaseLocal(text);
  return result;
}

QZJNI_END
