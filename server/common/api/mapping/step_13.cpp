/*
 * The steps between versions 14 and 13. Version 14 adds the procedures 154
 * to 182, which the argument step refuses; it widens field limits (the
 * field and many-fields calls), audit information (the form calls) and
 * active links (error handler), and adds the service action to filters and
 * escalations. Every other procedure only changes stub. The reply step
 * leaves an unconverted reply at its version-13 stub.
 */
#include <cstddef>
#include <cstdio>

#include "apisrv/convert_12_14.h"
#include "mapping/mapping_internal.h"

namespace {

using qz::mapping::Conversion;
using qz::mapping::Reply;
using qz::mapping::Request;
using qz::mapping::StepRule;

/* Room for a many-fields request with its limit list rebuilt in place. */
template <class Out, class In>
size_t ManyFieldsRoom(const void *source) {
  constexpr size_t record = (sizeof(Out) + alignof(QzFieldLimitStruct12) - 1) /
                            alignof(QzFieldLimitStruct12) * alignof(QzFieldLimitStruct12);
  return record + static_cast<const In *>(source)->limitList.QzFieldLimitList14_len *
                      sizeof(QzFieldLimitStruct12);
}
template <class Out, int (*F)(const void *, void *)>
int ManyFieldsInPlace(const void *source, void *target) {
  constexpr size_t record = (sizeof(Out) + alignof(QzFieldLimitStruct12) - 1) /
                            alignof(QzFieldLimitStruct12) * alignof(QzFieldLimitStruct12);
  auto *out = static_cast<Out *>(target);
  out->limitList.QzFieldLimitList12_val =
      reinterpret_cast<QzFieldLimitStruct12 *>(static_cast<char *>(target) + record);
  return F(source, target);
}

/* The warning that names the service actions a filter or escalation lost
 * on the way down: the number of the message an active link's replaced
 * service action carries. */
constexpr QZULong32 kServiceActionDroppedWarning = 96;

/* A filter or escalation request with the action lists that held service
 * actions rebuilt behind it in the same buffer. */
template <class Out>
constexpr size_t FilterRecordRoom() {
  constexpr size_t align = alignof(std::max_align_t);
  return (sizeof(Out) + align - 1) / align * align;
}
template <class In, class Out>
size_t FilterRoom(const void *source) {
  const auto *in = static_cast<const In *>(source);
  return FilterRecordRoom<Out>() + qz::apisrv::V14ToV13FilterActionsRoom(&in->actionList, &in->elseList);
}
/* Service actions taken out on the way down are reported to the caller as
 * a warning naming the object, so a changed definition never reads as a
 * plain success. */
template <class In, class Out, uint32_t (*F)(const In *, Out *, ActionRoom *, uint32_t *)>
int FilterInPlace(const void *source, void *target, const char *kind, const char *how) {
  char *buffer = static_cast<char *>(target);
  ActionRoom room = {buffer + FilterRecordRoom<Out>(), buffer + FilterRoom<In, Out>(source)};
  uint32_t removed = 0;
  const auto *in = static_cast<const In *>(source);
  const int rc = static_cast<int>(F(in, static_cast<Out *>(target), &room, &removed));
  if (rc == 0 && removed > 0) {
    char text[256];
    std::snprintf(text, sizeof text, "%s \"%s\": %u service action%s %s", kind, in->name != nullptr ? in->name : "",
                  removed, removed == 1 ? "" : "s", how);
    qz::mapping::SetMappingWarning(kServiceActionDroppedWarning, text);
  }
  return rc;
}
template <class In, class Out, uint32_t (*F)(const In *, Out *, ActionRoom *, uint32_t *)>
int FilterDown(const void *source, void *target) {
  return FilterInPlace<In, Out, F>(source, target, "filter", "sent as note 10000");
}
template <class In, class Out, uint32_t (*F)(const In *, Out *, ActionRoom *, uint32_t *)>
int EscalationDown(const void *source, void *target) {
  return FilterInPlace<In, Out, F>(source, target, "escalation", "left out");
}

using namespace qz::mapping::procedure;

const Conversion kRequests[] = {
    {kCreateField, qz::mapping::kArg13CreateField, sizeof(QzCreateField12In), nullptr,
     Request<QzCreateField14In, QzCreateField12In, V14ToV12QzCreateFieldIn>},
    {kSetField, qz::mapping::kArg13SetField, sizeof(QzSetField12In), nullptr,
     Request<QzSetField14In, QzSetField12In, V14ToV12QzSetFieldIn>},
    {kCreateSchema, qz::mapping::kArg13CreateSchema, sizeof(QzCreateSchema12In), nullptr,
     Request<QzCreateSchema14In, QzCreateSchema12In, V14ToV12QzCreateSchemaIn>},
    {kSetSchema, qz::mapping::kArg13SetSchema, sizeof(QzSetSchema12In), nullptr,
     Request<QzSetSchema14In, QzSetSchema12In, V14ToV12QzSetSchemaIn>},
    {kCreateActiveLink, qz::mapping::kArg13CreateActiveLink, sizeof(QzCreateActiveLink13In), nullptr,
     Request<QzCreateActiveLink14In, QzCreateActiveLink13In, V14ToV13QzCreateActiveLinkIn>},
    {kSetActiveLink, qz::mapping::kArg13SetActiveLink, sizeof(QzSetActiveLink13In), nullptr,
     Request<QzSetActiveLink14In, QzSetActiveLink13In, V14ToV13QzSetActiveLinkIn>},
    {kCreateMultipleFields, qz::mapping::kArg13CreateMultipleFields, 0,
     ManyFieldsRoom<QzCreateMultipleFields13In, QzCreateMultipleFields14In>,
     ManyFieldsInPlace<QzCreateMultipleFields13In,
                       Request<QzCreateMultipleFields14In, QzCreateMultipleFields13In,
                               V14ToV13QzCreateMultipleFieldsIn>>},
    {kSetMultipleFields, qz::mapping::kArg13SetMultipleFields, 0,
     ManyFieldsRoom<QzSetMultipleFields13In, QzSetMultipleFields14In>,
     ManyFieldsInPlace<QzSetMultipleFields13In,
                       Request<QzSetMultipleFields14In, QzSetMultipleFields13In, V14ToV13QzSetMultipleFieldsIn>>},
    {kCreateFilter, qz::mapping::kArg13CreateFilter, 0, FilterRoom<QzCreateFilter14In, QzCreateFilter13In>,
     FilterDown<QzCreateFilter14In, QzCreateFilter13In, V14ToV13QzCreateFilterIn>},
    {kSetFilter, qz::mapping::kArg13SetFilter, 0, FilterRoom<QzSetFilter14In, QzSetFilter13In>,
     FilterDown<QzSetFilter14In, QzSetFilter13In, V14ToV13QzSetFilterIn>},
    {kCreateEscalation, qz::mapping::kArg13CreateEscalation, 0,
     FilterRoom<QzCreateEscalation14In, QzCreateEscalation12In>,
     EscalationDown<QzCreateEscalation14In, QzCreateEscalation12In, V14ToV12QzCreateEscalationIn>},
    {kSetEscalation, qz::mapping::kArg13SetEscalation, 0, FilterRoom<QzSetEscalation14In, QzSetEscalation12In>,
     EscalationDown<QzSetEscalation14In, QzSetEscalation12In, V14ToV12QzSetEscalationIn>},
};

const Conversion kReplies[] = {
    {kGetField, qz::mapping::kReply13GetField, sizeof(QzGetField14Out), nullptr,
     Reply<QzGetField12Out, QzGetField14Out, V12ToV14QzGetFieldOut>},
    {kGetMultipleFields, qz::mapping::kReply13GetMultipleFields, sizeof(QzGetMultipleFields14Out), nullptr,
     Reply<QzGetMultipleFields12Out, QzGetMultipleFields14Out, V12ToV14QzGetMultipleFieldsOut>},
    {kGetSchema, qz::mapping::kReply13GetSchema, sizeof(QzGetSchema14Out), nullptr,
     Reply<QzGetSchema12Out, QzGetSchema14Out, V12ToV14QzGetSchemaOut>},
    {kGetMultipleSchemas, qz::mapping::kReply13GetMultipleSchemas, sizeof(QzGetMultipleSchemas14Out), nullptr,
     Reply<QzGetMultipleSchemas12Out, QzGetMultipleSchemas14Out, V12ToV14QzGetMultipleSchemasOut>},
    {kGetActiveLink, qz::mapping::kReply13GetActiveLink, sizeof(QzGetActiveLink14Out), nullptr,
     Reply<QzGetActiveLink13Out, QzGetActiveLink14Out, V13ToV14QzGetActiveLinkOut>},
    {kGetMultipleActiveLinks, qz::mapping::kReply13GetMultipleActiveLinks, sizeof(QzGetMultipleActiveLinks14Out),
     nullptr, Reply<QzGetMultipleActiveLinks13Out, QzGetMultipleActiveLinks14Out, V13ToV14QzGetMultipleActiveLinksOut>},
    {kGetMultipleExtFieldCandidates, qz::mapping::kReply13GetMultipleExtFieldCandidates,
     sizeof(QzGetMultipleExtFieldCandidates14Out), nullptr,
     Reply<QzGetMultipleExtFieldCandidates12Out, QzGetMultipleExtFieldCandidates14Out,
           V12ToV14QzGetMultipleExtFieldCandidatesOut>},
};

/* The procedures new in version 14. */
constexpr uint32_t kNewFirst = 154, kNewLast = 182;

}  // namespace

namespace qz::mapping {
const StepRule kArgument13 = {14, 13, kRequests, sizeof kRequests / sizeof kRequests[0], kNewFirst, kNewLast,
                              true};
const StepRule kResponse13 = {13, 14, kReplies, sizeof kReplies / sizeof kReplies[0], 1, 0, false};
}  // namespace qz::mapping

using qz::mapping::kArgument13;
using qz::mapping::kResponse13;

void *QZMapArgumentToVersion13(QzStubFn *stub, void *request) {
  return qz::mapping::RunStep(kArgument13, stub, request);
}

void *QZMapResponseFromVersion13(QzStubFn *stub, void *reply) {
  return qz::mapping::RunStep(kResponse13, stub, reply);
}
