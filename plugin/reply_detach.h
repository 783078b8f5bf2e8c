/*
 * What a reply holds of its request. A host may answer with what it was
 * sent: its control record, a list of the request, a text of the caller's.
 * The request's blocks (RequestBlocks) are known from its members as the
 * call filled them; a reply member that is, or lies inside, one of them is
 * copied for the caller before anything else reads the reply, so that the
 * library never releases a block of the request and the caller owns all it
 * receives.
 *
 * The members are found by name: the texts, id lists, name lists, text
 * lists and value lists that the request and reply records of the calls
 * share the names of (QZI_REQUEST_MEMBERS, QZI_REPLY_MEMBERS). A record
 * without such a member has nothing looked at.
 */
#ifndef QZI_REPLY_DETACH_H
#define QZI_REPLY_DETACH_H

#include <type_traits>

#include "qziapi.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_names.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

namespace qzi {

class RequestBlocks;

/* A request member's blocks (a text, a list's array and what its elements
 * point at); other members hold none of ours to look at. */
void KeepMember(RequestBlocks &b, char *const &text);
void KeepMember(RequestBlocks &b, const char *const &text);
void KeepMember(RequestBlocks &b, const QzInternalIdList &list);
void KeepMember(RequestBlocks &b, const QzEntryIdList &list);
void KeepMember(RequestBlocks &b, const QzNameList8 &list);
void KeepMember(RequestBlocks &b, const QzTextStringList &list);
void KeepMember(RequestBlocks &b, const QzFieldValueList &list);
void KeepMember(RequestBlocks &b, const QzValueStruct &value);
void KeepMember(RequestBlocks &b, const QzValueList &list);
void KeepMember(RequestBlocks &b, const QzPropList &list);
void KeepMember(RequestBlocks &b, const QzEntryIdListList &list);
/* The host's own records of the workflow context, in the API's layout. */
void KeepMember(RequestBlocks &b, const QZInternalIdList &list);
void KeepMember(RequestBlocks &b, const QZEntryIdList &list);
void KeepMember(RequestBlocks &b, const QZFieldValueList &list);
template <typename T>
void KeepMember(RequestBlocks &, const T &) {}

/* A reply member made the caller's own where it is the request's. */
void OwnMember(const RequestBlocks &b, char *&text);
void OwnMember(const RequestBlocks &b, QzInternalIdList &list);
void OwnMember(const RequestBlocks &b, QzEntryIdList &list);
void OwnMember(const RequestBlocks &b, QzNameList8 &list);
void OwnMember(const RequestBlocks &b, QzTextStringList &list);
void OwnMember(const RequestBlocks &b, QzFieldValueList &list);
void OwnMember(const RequestBlocks &b, QzValueStruct &value);
void OwnMember(const RequestBlocks &b, QzValueList &list);
void OwnMember(const RequestBlocks &b, QzPropList &list);
void OwnMember(const RequestBlocks &b, QzEntryListList8 &list);
void OwnMember(const RequestBlocks &b, QzFieldValueListList &list);
void OwnMember(const RequestBlocks &b, QZInternalIdList &list);
void OwnMember(const RequestBlocks &b, QZEntryIdList &list);
void OwnMember(const RequestBlocks &b, QZFieldValueList &list);
template <typename T>
void OwnMember(const RequestBlocks &, T &) {}

/* The member names looked at (a counted text by its `_val`). */
#define QZI_REQUEST_MEMBERS(X)                                                                                 \
  X(schema) X(name) X(command) X(text) X(entryId) X(idList) X(fieldIdList) X(fieldList) X(nameList)          \
  X(fieldNameList) X(groupList) X(parameterList) X(keywordList) X(objPropList) X(propList) X(dPropList)      \
  X(defaultVal) X(value) X(defaultValList) X(valueList)
#define QZI_REPLY_MEMBERS(X)                                                                                      \
  X(entryId) X(idList) X(fieldIdList) X(fieldList) X(nameList) X(fieldNameList) X(helpText_val) X(changeDiary_val) \
  X(returnString_val) X(helpTextList) X(changeDiaryList) X(groupList) X(parameterList) X(keywordList)           \
  X(objPropList) X(propList) X(dPropList) X(defaultVal) X(value) X(defaultValList) X(valueList) X(entryList)

namespace detach_detail {
#define QZI_MEMBER_TRAIT(m)                                                  \
  template <typename T, typename = void>                                    \
  struct Has_##m : std::false_type {};                                       \
  template <typename T>                                                      \
  struct Has_##m<T, std::void_t<decltype(std::declval<T &>().m)>> : std::true_type {};
QZI_REQUEST_MEMBERS(QZI_MEMBER_TRAIT)
QZI_MEMBER_TRAIT(helpText_val)
QZI_MEMBER_TRAIT(changeDiary_val)
QZI_MEMBER_TRAIT(returnString_val)
QZI_MEMBER_TRAIT(helpTextList)
QZI_MEMBER_TRAIT(changeDiaryList)
QZI_MEMBER_TRAIT(entryList)
#undef QZI_MEMBER_TRAIT
}  // namespace detach_detail

template <typename Request>
void KeepRequest(RequestBlocks &b, const Request *request) {
#define QZI_KEEP(m) \
  if constexpr (detach_detail::Has_##m<Request>::value) KeepMember(b, request->m);
  QZI_REQUEST_MEMBERS(QZI_KEEP)
#undef QZI_KEEP
}

template <typename Reply>
void DetachReply(const RequestBlocks &b, Reply *reply) {
#define QZI_OWN(m) \
  if constexpr (detach_detail::Has_##m<Reply>::value) OwnMember(b, reply->m);
  QZI_REPLY_MEMBERS(QZI_OWN)
#undef QZI_OWN
}

}  // namespace qzi

#endif
