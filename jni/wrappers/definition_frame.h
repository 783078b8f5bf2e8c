/*
 * The frame of the definition-object wrappers (forms, fields, menus,
 * views, support files, containers): the frame of frame.h with what these
 * rows add.
 *
 * - A leading element 2 that the row reads and drops (get rows) or takes as
 *   a change mask (set rows): the call's parameters then start at element
 *   3, and slot k of the result array holds what element k carried in.
 * - Selected parameters: Masked<P, bit> reaches the call only when its bit
 *   is set in the change mask; Kept<P> only when Java gave its element.
 *   Either way an unselected parameter is not converted, the call gets a
 *   null pointer in its place (the attribute stays as it is), and its slot
 *   returns the zero value.
 *
 * The release routines of the structure types these rows carry are
 * declared here, before frame.h, so that its release template finds them;
 * include this header, not frame.h, in these wrappers.
 */
#ifndef QZ_JNI_WRAPPERS_DEFINITION_FRAME_H
#define QZ_JNI_WRAPPERS_DEFINITION_FRAME_H

#ifdef QZ_JNI_WRAPPERS_FRAME_H
#error "definition_frame.h must come before frame.h"
#endif

#include "variant_layouts_admin.h"
#include "variant_layouts_workflow.h"
#include "variant_limits.h"
#include "wrapper_release.h"

QZJNI_BEGIN

#define QZ_DEFINITION_RELEASED_TYPES(X)                                                              \
  X(QZCompoundSchema) X(QZCompoundSchemaList) X(QZSchemaInheritanceList) X(QZSchemaInheritanceListList) \
  X(QZPermissionList) X(QZPermissionListList) X(QZInternalIdListList) X(QZEntryListFieldListList)      \
  X(QZSortListList) X(QZIndexList) X(QZIndexListList) X(QZArchiveInfoStruct) X(QZArchiveInfoList)      \
  X(QZAuditInfoStruct) X(QZAuditInfoList) X(QZPropList) X(QZPropListList) X(QZNameList)                \
  X(QZAccessNameList) X(QZTextStringList) X(QZTimestampList) X(QZUnsignedIntList) X(QZLocaleList)      \
  X(QZFieldMappingList) X(QZValueList) X(QZFieldLimitStruct) X(QZFieldLimitList)                       \
  X(QZDisplayInstanceList) X(QZDisplayInstanceListList) X(QZCharMenuStruct) X(QZCharMenuSSStruct)      \
  X(QZCharMenuStructList) X(QZReferenceTypeList) X(QZContainerOwnerObjList)                            \
  X(QZContainerOwnerObjListList) X(QZReferenceList) X(QZReferenceListList) X(QZContainerTypeList)      \
  X(QZContainerInfoList) X(QZValueListList) X(QZWorkflowConnectStruct) X(QZWorkflowConnectList)      \
  X(QZQualifierList) X(QZFilterActionList) X(QZFilterActionListList) X(QZActiveLinkActionList)          \
  X(QZActiveLinkActionListList)

#define QZ_FREE_LOCAL(Type) \
  inline void FreeLocal(Type &local) { Free##Type(&local, 0); }
QZ_DEFINITION_RELEASED_TYPES(QZ_FREE_LOCAL)
#undef QZ_FREE_LOCAL

QZJNI_END

#include "frame.h"

QZJNI_BEGIN

using AccessNameParam = In<AccessName>;
using LocaleName = Name<sizeof(QZLocaleType)>;
/* An integer the call takes by address. */
using IntRef = InOut<uint32_t>;

/* What stands in element 2 of a row. */
enum Leading {
  kNoLeading,      /* the first parameter */
  kUnusedLeading,  /* an Integer, neither passed nor returned */
  kMaskLeading,    /* the change mask of the Masked parameters */
};

/* A parameter that reaches the call only when selected (see above): by
 * `Bit` of the change mask, or, for Bit 0, by a non-null element. */
template <class P, uint32_t Bit>
struct Selected : P {
  bool selected = false;

  void ReadSelected(CallFrame &frame, int &index, uint32_t mask) {
    if constexpr (Bit != 0) {
      selected = (mask & Bit) != 0;
    } else {
      jobject element = frame.Element(index);
      selected = element != nullptr;
      VariantReader::DeleteElement(element);
    }
    if (selected) {
      P::Read(frame, index);
    } else {
      ++index;
    }
  }
  auto Pass() {
    using Passed = decltype(P::Pass());
    static_assert(std::is_pointer_v<Passed>, "a selected parameter reaches the call by address");
    return selected ? P::Pass() : Passed{};
  }
};
template <class P, uint32_t Bit>
using Masked = Selected<P, Bit>;
template <class P>
using Kept = Selected<P, 0>;

template <class P>
void ReadSelectedParam(P &param, CallFrame &frame, int &index, uint32_t) {
  param.Read(frame, index);
}
template <class P, uint32_t Bit>
void ReadSelectedParam(Selected<P, Bit> &param, CallFrame &frame, int &index, uint32_t mask) {
  param.ReadSelected(frame, index, mask);
}

/* The frame over a row with its leading element `L`. */
template <auto Call, Leading L, class... P>
jobject RunDefinitionCall(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  uint32_t mask = 0;
  int index = 2;
  if constexpr (L == kMaskLeading) {
    jobject element = frame.Element(index);
    if (element != nullptr) {
      fromVariant(frame.Control(), mask, element);
      VariantReader::DeleteElement(element);
    }
  }
  if constexpr (L != kNoLeading) {
    ++index;
  }
  std::tuple<P...> params;
  std::apply([&](P &...p) { (ReadSelectedParam(p, frame, index, mask), ...); }, params);
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : std::apply([&](P &...p) { return Call(frame.Control(), p.Pass()..., frame.Status()); }, params);
  jobject result = frame.Result(returnCode, SlotCount<P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

/* Rows: element 2 unused, element 2 a change mask, and rows without a
 * leading element whose parameters may still be Kept. */
#define QZ_WRAPPER_UNUSED(call, ...) \
  jobject API##call(jobject proxy, jobject args) { return RunDefinitionCall<&call, kUnusedLeading, __VA_ARGS__>(proxy, args); }
#define QZ_WRAPPER_MASKED(call, ...) \
  jobject API##call(jobject proxy, jobject args) { return RunDefinitionCall<&call, kMaskLeading, __VA_ARGS__>(proxy, args); }
#define QZ_WRAPPER_KEPT(call, ...) \
  jobject API##call(jobject proxy, jobject args) { return RunDefinitionCall<&call, kNoLeading, __VA_ARGS__>(proxy, args); }

QZJNI_END

#endif
