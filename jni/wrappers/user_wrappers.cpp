/*
 * The wrappers of the user, group and role calls. The first four are rows
 * of the frame; the four that create or delete one user or group set up a
 * session of their own: they read no context, element 1 is the server
 * name and slot 2 stays null.
 *
 * A password travels in a 255-byte array like a name and always reaches
 * the call (empty for a null element); it is never handed back: its slot
 * stays null and its array is wiped before it goes.
 */
#include <cstring>

#include "admin_release.h"

QZJNI_BEGIN

namespace {

struct Password {
  char text[sizeof(QZNameType)];
};

void ReadLocal(Ctrl, Password &local, jobject element) { FixedTextFromVariant(local.text, sizeof(local.text), element); }
jobject WriteLocal(Ctrl, const Password &) { return nullptr; }
void ReleaseLocal(Password &local) {
  volatile char *bytes = local.text;
  for (size_t i = 0; i < sizeof(local.text); ++i) {
    bytes[i] = 0;
  }
}
template <Direction D>
const char *PassLocal(Password &local) {
  return local.text;
}

/* A call without a control record over its table: elements 1, 2, ... in,
 * slots 3, 4, ... out. */
template <auto Call, class... P>
jobject RunSessionless(jobject proxy, jobject args) {
  CallFrame frame(proxy, args, false);
  std::tuple<P...> params;
  ReadParams(frame, params, 1);
  /* A refused element (a server name holding a NUL, ...) sends nothing. */
  int returnCode = frame.InputRefused() ? QZ_RETURN_ERROR
                                        : std::apply([&](P &...p) { return Call(p.Pass()..., frame.Status()); }, params);
  jobject result = frame.Result(returnCode, SlotCount<P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

/* The group call's two further attributes are always 0. */
int CreateGroupCall(const char *server, int tcpPort, const char *entryId, const char *groupName, QZInternalId groupId,
                    QZLong32 groupType, QZLong32 groupCategory, const char *qualification, QZStatusList *status) {
  return QZCreateGroup(server, tcpPort, entryId, groupName, groupId, groupType, groupCategory, qualification, 0, 0,
                       status);
}

}  // namespace

QZ_WRAPPER(QZVerifyUser, Out<QZBoolean>, Out<QZBoolean>, Out<QZBoolean>)
QZ_WRAPPER(QZGetListGroup, In<AccessName>, In<Password>, Out<QZGroupInfoList>)
QZ_WRAPPER(QZGetListUser, UInt, UInt, Out<QZUserInfoList>)
QZ_WRAPPER(QZGetListRole, In<ObjectName>, In<AccessName>, In<Password>, Out<QZRoleInfoList>)

jobject APIQZDeleteUser(jobject proxy, jobject args) {
  return RunSessionless<&QZDeleteUser, In<Text>, Int, In<EntryId>, In<AccessName>>(proxy, args);
}
jobject APIQZDeleteGroup(jobject proxy, jobject args) {
  return RunSessionless<&QZDeleteGroup, In<Text>, Int, In<EntryId>, In<AccessName>>(proxy, args);
}
jobject APIQZCreateGroup(jobject proxy, jobject args) {
  return RunSessionless<&CreateGroupCall, In<Text>, Int, In<EntryId>, In<AccessName>, UInt, Int, Int, In<Text>>(
      proxy, args);
}

/* Elements 9 and 10 (further user-record members and text) have no
 * parameter of the call: they are read and handed back as they came. */
jobject APIQZCreateUser(jobject proxy, jobject args) {
  CallFrame frame(proxy, args, false);
  std::tuple<In<Text>, Int, In<EntryId>, In<AccessName>, In<Password>, In<Text>, In<QZInternalIdList>, UInt, Int,
             In<Text>, In<AccessName>, In<Text>>
      params;
  ReadParams(frame, params, 1);
  auto &[server, port, entryId, user, password, email, groups, notify, members, text, aliasName, aliasString] =
      params;
  (void)members;
  (void)text;
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : QZCreateUser(server.Pass(), port.Pass(), entryId.Pass(), user.Pass(), password.Pass(),
                                      email.Pass(), groups.Pass(), notify.Pass(), aliasName.Pass(),
                                      aliasString.Pass(), frame.Status());
  jobject result = frame.Result(returnCode, 15, [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

QZJNI_END
