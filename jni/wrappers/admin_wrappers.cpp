/*
 * The wrappers of the server-administration calls: server information,
 * settings and statistics, signals, direct SQL and processes, client-side
 * logging, form caches, localized values, session configuration, currency
 * ratios and application states. The item lists travel in the variant form's general shapes: the request
 * as Object[] of Integers (or an int[]), each answer as {Integer item,
 * value}.
 */
#include "admin_release.h"
#include "session_context.h"

QZJNI_BEGIN

namespace {

struct ServerInfoItems {
  QZServerInfoRequestList list;
};
struct ServerInfoAnswers {
  QZServerInfoList list;
};

void ReadLocal(Ctrl ctrl, ServerInfoItems &local, jobject element) {
  ListFromVariant(ctrl, element, local.list.numItems, local.list.serverInfoRequestList);
}
jobject WriteLocal(Ctrl ctrl, const ServerInfoItems &local) {
  return ListToVariant(ctrl, local.list.numItems, local.list.serverInfoRequestList);
}
void ReleaseLocal(ServerInfoItems &local) { FreeQZServerInfoRequestList(&local.list, 0); }
template <Direction D>
QZServerInfoRequestList *PassLocal(ServerInfoItems &local) {
  return &local.list;
}

void ReadAnswer(Ctrl ctrl, jobject element, QZServerInfoStruct &answer) {
  VariantReader in(element);
  if (in) {
    in.Read(0, [&](jobject e) { fromVariant(ctrl, answer.operation, e); });
    in.Read(1, [&](jobject e) { fromVariant(ctrl, answer.value, e); });
  }
}
void ReadLocal(Ctrl ctrl, ServerInfoAnswers &local, jobject element) {
  ListFromVariant(element, local.list.numItems, local.list.serverInfoList,
                  [ctrl](jobject e, QZServerInfoStruct &answer) { ReadAnswer(ctrl, e, answer); });
}
jobject WriteLocal(Ctrl ctrl, const ServerInfoAnswers &local) {
  const QZServerInfoList &list = local.list;
  uint32_t count = list.serverInfoList == nullptr || list.numItems > 0x7fffffffu ? 0 : list.numItems;
  VariantWriter out(static_cast<int>(count));
  /* The first fault (a heap that ran out) ends the list. */
  for (uint32_t i = 0; i < count && VariantFault() == 0; ++i) {
    const QZServerInfoStruct &answer = list.serverInfoList[i];
    out.Add(MembersToVariant(ctrl, answer, &QZServerInfoStruct::operation, &QZServerInfoStruct::value));
  }
  return out.Done();
}
void ReleaseLocal(ServerInfoAnswers &local) { FreeQZServerInfoList(&local.list, 0); }
template <Direction D>
QZServerInfoList *PassLocal(ServerInfoAnswers &local) {
  return &local.list;
}

/* The number of matches of a direct SQL query: the call gets its address
 * only when the element holds 1 (the server counts); otherwise the value
 * that came in goes back unchanged. */
struct MatchCount {
  uint32_t value;
};
void ReadLocal(Ctrl ctrl, MatchCount &local, jobject element) { fromVariant(ctrl, local.value, element); }
jobject WriteLocal(Ctrl ctrl, const MatchCount &local) { return toVariant(ctrl, local.value); }
void ReleaseLocal(MatchCount &) {}
template <Direction D>
uint32_t *PassLocal(MatchCount &local) {
  return local.value == 1 ? &local.value : nullptr;
}

/* A three-letter currency code. */
using CurrencyCode = Name<4>;

}  // namespace

QZ_WRAPPER(QZGetServerInfo, In<ServerInfoItems>, Out<ServerInfoAnswers>)
QZ_WRAPPER(QZSetServerInfo, In<ServerInfoAnswers>)
QZ_WRAPPER(QZSignal, In<QZSignalList>)
QZ_WRAPPER(QZGetServerStatistics, In<ServerInfoItems>, Out<ServerInfoAnswers>)
QZ_WRAPPER(QZGetListSQL, In<Text>, UInt, Out<QZValueListList>, In<MatchCount>)
QZ_WRAPPER(QZExecuteProcess, In<Text>, Out<int32_t>, Out<Text>)
QZ_WRAPPER(QZSetServerPort, In<ObjectName>, Int, Int)
QZ_WRAPPER(QZValidateFormCache, Form, Int, Int, Int, Out<int32_t>, Out<int32_t>, Out<int32_t>, Out<QZNameList>,
           Out<int32_t>, Out<int32_t>, Out<QZNameList>)
QZ_WRAPPER(QZGetLocalizedValue, In<QZLocalizedRequestStruct>, Out<QZValueStruct>, Out<int32_t>)
QZ_WRAPPER(QZGetMultipleLocalizedValues, In<QZLocalizedRequestList>, Out<QZValueList>, Out<QZTimestampList>)
QZ_WRAPPER(QZSetSessionConfiguration, UInt, In<QZValueStruct>)
QZ_WRAPPER(QZGetSessionConfiguration, UInt, Out<QZValueStruct>)
QZ_WRAPPER(QZGetMultipleCurrencyRatioSets, In<QZTimestampList>, Out<QZTextStringList>)
QZ_WRAPPER(QZGetCurrencyRatio, In<Text>, In<CurrencyCode>, In<CurrencyCode>, Out<QZValueStruct>)
QZ_WRAPPER(QZGetListApplicationState, Out<QZNameList>)
QZ_WRAPPER(QZGetApplicationState, In<ObjectName>, Out<ObjectName>)
QZ_WRAPPER(QZSetApplicationState, In<ObjectName>, In<ObjectName>)
QZ_WRAPPER(QZGetApplicationMessages, In<ObjectName>, Out<QZEntryIdList>)
QZ_WRAPPER(QZGetApplicationReports, In<ObjectName>, Out<QZEntryIdList>)

/* Result Object[4]: slot 3 is the log file's handle (0 for none); the
 * masks are not handed back. The file stays open: the session writes into
 * it on later calls, and the bridge notes it as that session's log so
 * that closing its handle first takes it out of the session. A file opened
 * for a call that fails is closed again. */
jobject APIQZSetLogging(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<Int, Int> masks;
  ReadParams(frame, masks);
  FILE *file = nullptr;
  jobject element = frame.Element(4);
  fromVariant(frame.Control(), file, element, FILE_MODE_WRITE);
  if (element != nullptr) {
    VariantReader::DeleteElement(element);
  }
  int returnCode = frame.InputRefused() ? QZ_RETURN_ERROR
                                        : SetSessionLog(frame.Control(), std::get<0>(masks).local,
                                                        std::get<1>(masks).local, file, frame.Status());
  if (returnCode > 1) {
    CloseBridgeFile(file);
    file = nullptr;
  }
  return frame.Result(returnCode, 4, [&](ResultSlots &out) { out.Set(3, toVariant(frame.Control(), file)); });
}

QZJNI_END
