/*
 * The wrappers of the server-administration calls: server information.
 * The item lists travel in the variant form's general shapes: the request
 * as Object[] of Integers (or an int[]), each answer as {Integer item,
 * value}.
 */
#include "frame.h"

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
  for (uint32_t i = 0; i < count; ++i) {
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

}  // namespace

QZ_WRAPPER(QZGetServerInfo, In<ServerInfoItems>, Out<ServerInfoAnswers>)

QZJNI_END
