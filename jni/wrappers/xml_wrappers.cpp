/*
 * The wrappers of the XML calls: parsing a definitions document and
 * listing its objects, copying one object out of a parsed stream, turning
 * a mapping and an input document into complex entries, entries created,
 * read, set or serviced through XML documents that the server maps, and
 * writing a document's header, footer and definition objects.
 *
 * A parsed stream never crosses the bridge: the parse returns the list of
 * what it read and releases the stream, and every object-from-XML call
 * gets an empty stream (so it finds no object).
 *
 * Documents: the wrapper owns every text of a document it read (the
 * release routines of the XML library free only a kind-1 text), and the
 * text of a kind-1 output document that came in is dropped before the
 * call, which writes a new one without reading it. A kind-4 output
 * document writes to a raw descriptor, so only the descriptor of a file
 * the bridge opened and still holds for this process is accepted: any
 * other number (a socket of the client library, say) is refused before
 * the call.
 */
#include <cstdlib>
#include <cstring>

#include "admin_release.h"
#include "handles.h"

QZJNI_BEGIN

namespace {

/* ---- documents ---- */

struct InputDoc {
  QZXMLInputDoc doc;
};
void ReadLocal(Ctrl ctrl, InputDoc &local, jobject element) { fromVariant(ctrl, local.doc, element); }
jobject WriteLocal(Ctrl ctrl, const InputDoc &local) { return toVariant(ctrl, local.doc); }
void ReleaseLocal(InputDoc &local) {
  if (local.doc.docType != QZXML_INPUT_TEXT) {
    std::free(local.doc.text);
    local.doc.text = nullptr;
  }
  FreeQZXMLInputDoc(&local.doc, 0);
}
template <Direction D>
QZXMLInputDoc *PassLocal(InputDoc &local) {
  return &local.doc;
}

struct OutputDoc {
  QZXMLOutputDoc doc;
  bool refused;
};
void ReadLocal(Ctrl ctrl, OutputDoc &local, jobject element) {
  fromVariant(ctrl, local.doc, element);
  if (local.doc.docType == QZXML_OUTPUT_MEMORY) {
    std::free(local.doc.output.text);
    local.doc.output.text = nullptr;
  }
  local.refused = local.doc.docType == QZXML_OUTPUT_DESCRIPTOR && !IsBridgeFileDescriptor(local.doc.output.descriptor);
}
jobject WriteLocal(Ctrl ctrl, const OutputDoc &local) { return toVariant(ctrl, local.doc); }
void ReleaseLocal(OutputDoc &local) {
  if (local.doc.docType == QZXML_OUTPUT_FILE) {
    std::free(local.doc.output.text);
    local.doc.output.text = nullptr;
  }
  FreeQZXMLOutputDoc(&local.doc, 0);
}
template <Direction D>
QZXMLOutputDoc *PassLocal(OutputDoc &local) {
  return &local.doc;
}

/* The parsed stream: nothing is read into it, Object[1] {null} comes
 * back, and it is released after the result is built. */
struct ParsedStream {
  QZXMLParsedStream stream;
};
void ReadLocal(Ctrl ctrl, ParsedStream &local, jobject element) { fromVariant(ctrl, local.stream, element); }
jobject WriteLocal(Ctrl ctrl, const ParsedStream &local) { return toVariant(ctrl, local.stream); }
void ReleaseLocal(ParsedStream &local) { FreeQZXMLParsedStream(&local.stream, 0); }
template <Direction D>
QZXMLParsedStream *PassLocal(ParsedStream &local) {
  return &local.stream;
}

using Document = In<OutputDoc>;
using Stream = In<ParsedStream>;
using ServerName = Name<sizeof(QZServerNameType)>;
using Whole = In<QZBoolean>;
/* An integer the call takes by address. */
using IntRef = InOut<uint32_t>;
using SignedRef = InOut<int32_t>;
using Owner = In<AccessName>;
using PropList = In<QZPropList>;
using OutName = Out<ObjectName>;
using OutOwner = Out<AccessName>;
using OutInt = Out<uint32_t>;
using OutTime = Out<int32_t>;
using OutText = Out<Text>;

/* An object-to-XML row: the frame, except that a refused output document
 * fails the row (2) without the call. */
template <auto Call, class... P>
jobject RunToXml(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<Document, P...> params;
  ReadParams(frame, params);
  const OutputDoc &document = std::get<0>(params).local;
  int returnCode;
  if (frame.InputRefused()) {
    returnCode = QZ_RETURN_ERROR;
  } else if (document.refused) {
    char text[96];
    std::snprintf(text, sizeof text, "file descriptor %d was not opened by the bridge", document.doc.output.descriptor);
    QZAddErrorMessage(frame.Status(), QZ_MESSAGE_TYPE_ERROR, 8952, text);
    returnCode = QZ_RETURN_ERROR;
  } else {
    returnCode = std::apply([&](auto &...p) { return Call(frame.Control(), p.Pass()..., frame.Status()); }, params);
  }
  jobject result = frame.Result(returnCode, SlotCount<Document, P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

/* A row whose parameters start at element `first` (the elements before it
 * read nothing); slot k holds what element k carried in. */
template <auto Call, int First, class... P>
jobject RunFrom(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<P...> params;
  ReadParams(frame, params, First);
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : std::apply([&](P &...p) { return Call(frame.Control(), p.Pass()..., frame.Status()); }, params);
  jobject result = frame.Result(returnCode, First + static_cast<int>(sizeof...(P)),
                                [&](ResultSlots &out) { WriteParams(frame, out, params, First); });
  ReleaseParams(params);
  return result;
}

}  // namespace

#define QZ_TO_XML(call, ...) \
  jobject API##call(jobject proxy, jobject args) { return RunToXml<&call, ##__VA_ARGS__>(proxy, args); }

/* ---- reading ---- */

QZ_WRAPPER(QZParseXMLDocument, In<InputDoc>, In<QZStructItemList>, Out<ParsedStream>, Out<QZStructItemList>,
           Out<QZNameList>)
QZ_WRAPPER(QZGetListXMLObjects, In<InputDoc>, Out<QZObjectInfoList>)
QZ_WRAPPER(QZGetComplexEntryCreateFromXML, In<Text>, In<Text>, Out<QZComplexEntryCreateList>)

/* Element 2 is read by no one: the form's parameters start at element 3. */
jobject APIQZGetSchemaFromXML(jobject proxy, jobject args) {
  return RunFrom<&QZGetSchemaFromXML, 3, Stream, In<ObjectName>, In<ObjectName>, Out<QZCompoundSchema>,
                 Out<QZPermissionList>, Out<QZInternalIdList>, Out<QZEntryListFieldList>, Out<QZSortList>,
                 Out<QZIndexList>, Out<QZArchiveInfoStruct>, Out<QZAuditInfoStruct>, OutName, OutInt, OutInt,
                 OutInt, Out<QZFieldInfoList>, Out<QZVuiInfoList>, OutOwner, OutOwner, OutTime, OutText, OutText,
                 Out<QZPropList>, OutInt>(proxy, args);
}
QZ_WRAPPER(QZGetFilterFromXML, Stream, In<ObjectName>, In<ObjectName>, OutInt, Out<QZWorkflowConnectStruct>, OutInt,
           OutInt, Out<QZQualifierStruct>, Out<QZFilterActionList>, Out<QZFilterActionList>, OutOwner, OutOwner,
           OutTime, OutText, OutText, Out<QZPropList>, OutInt, OutName, OutInt)
QZ_WRAPPER(QZGetActiveLinkFromXML, Stream, In<ObjectName>, In<ObjectName>, OutInt, Out<QZWorkflowConnectStruct>,
           Out<QZInternalIdList>, OutInt, OutInt, OutInt, OutInt, Out<QZQualifierStruct>, Out<QZActiveLinkActionList>,
           Out<QZActiveLinkActionList>, Out<QZSupportFileInfoList>, OutOwner, OutOwner, OutTime, OutText, OutText,
           Out<QZPropList>, OutInt, OutName, OutInt)
QZ_WRAPPER(QZGetEscalationFromXML, Stream, In<ObjectName>, In<ObjectName>, Out<QZEscalationTmStruct>,
           Out<QZWorkflowConnectStruct>, OutInt, Out<QZQualifierStruct>, Out<QZFilterActionList>,
           Out<QZFilterActionList>, OutOwner, OutOwner, OutTime, OutText, OutText, Out<QZPropList>, OutInt)
QZ_WRAPPER(QZGetContainerFromXML, Stream, In<ObjectName>, In<ObjectName>, Out<QZPermissionList>,
           Out<QZInternalIdList>, Out<QZContainerOwnerObjList>, OutText, OutText, OutInt, Out<QZReferenceList>,
           OutOwner, OutOwner, OutTime, OutText, OutText, Out<QZPropList>, OutInt)
QZ_WRAPPER(QZGetMenuFromXML, Stream, In<ObjectName>, In<ObjectName>, OutInt, Out<QZCharMenuStruct>, OutOwner,
           OutOwner, OutTime, OutText, OutText, Out<QZPropList>, OutInt)
QZ_WRAPPER(QZGetVUIFromXML, Stream, In<ObjectName>, In<ObjectName>, Out<QZVuiInfoList>, Out<QZFieldInfoList>,
           OutTime, OutInt)
QZ_WRAPPER(QZGetDSOMappingFromXML, Stream, In<ObjectName>, In<ObjectName>, OutName, Out<ServerName>, OutName,
           Out<ServerName>, OutInt, OutInt, OutInt, OutInt, OutInt, OutInt, OutInt, OutInt, OutInt, OutInt, OutText,
           OutText, OutText, OutOwner, OutOwner, OutTime, OutText, OutText, Out<QZPropList>, OutInt)
QZ_WRAPPER(QZGetDSOPoolFromXML, Stream, In<ObjectName>, In<ObjectName>, OutInt, OutInt, OutInt, OutText, OutInt,
           OutInt, OutOwner, OutOwner, OutTime, OutText, OutText, Out<QZPropList>, OutInt)
QZ_WRAPPER(QZGetFieldFromXML, Stream, In<ObjectName>, In<ObjectName>, OutInt, Out<QZFieldMappingStruct>, OutInt,
           OutInt, OutInt, OutInt, Out<QZValueStruct>, Out<QZPermissionList>, Out<QZFieldLimitStruct>,
           Out<QZDisplayInstanceList>, OutOwner, OutOwner, OutTime, OutText, OutText, OutInt)
QZ_WRAPPER(QZGetSchemaDataFromXML, Stream, In<ObjectName>, In<ObjectName>, OutText, OutText, OutInt)

/* Element 5 (the definition) is read into a copy that the call replaces by
 * a buffer of the stream, and is not handed back: slots 6 and 7 hold
 * elements 6 and 7, slot 8 stays null. */
jobject APIQZGetLockBlockFromXML(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<Stream, In<Text>, Out<QZObjectInfoList>> leading;
  std::tuple<OutInt, Out<int32_t>> trailing;
  ReadParams(frame, leading);
  ReadParams(frame, trailing, 6);
  unsigned char *copy = nullptr;
  jobject element = frame.Element(5);
  BytesFromVariant(copy, element, nullptr);
  if (element != nullptr) {
    VariantReader::DeleteElement(element);
  }
  char *definition = reinterpret_cast<char *>(copy);
  uint32_t size = 0;
  auto &[stream, name, objects] = leading;
  auto &[version, encoding] = trailing;
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : QZGetLockBlockFromXML(frame.Control(), stream.Pass(), name.Pass(), objects.Pass(),
                                               &definition, version.Pass(), encoding.Pass(), &size, frame.Status());
  std::free(copy);
  jobject result = frame.Result(returnCode, 9, [&](ResultSlots &out) {
    WriteParams(frame, out, leading);
    WriteParams(frame, out, trailing, 6);
  });
  ReleaseParams(leading);
  ReleaseParams(trailing);
  return result;
}

/* ---- entries through XML documents (the server maps them) ---- */

QZ_WRAPPER(QZXMLCreateEntry, In<Text>, In<Text>, In<Text>, In<Text>, OutText)
QZ_WRAPPER(QZXMLGetEntry, In<Text>, In<Text>, In<Text>, In<Text>, OutText)
QZ_WRAPPER(QZXMLServiceEntry, In<Text>, In<Text>, In<Text>, In<Text>, In<Text>, In<Text>, OutText)
QZ_WRAPPER(QZXMLSetEntry, In<Text>, In<Text>, In<Text>, In<Text>, In<Text>, In<Text>, OutText)

/* ---- writing ---- */

QZ_TO_XML(QZSetDocHeaderToXML)
QZ_TO_XML(QZSetDocFooterToXML)
QZ_TO_XML(QZSetSchemaToXML, Whole, In<ObjectName>, In<QZCompoundSchema>, In<QZPermissionList>, In<QZInternalIdList>,
          In<QZEntryListFieldList>, In<QZSortList>, In<QZIndexList>, In<QZArchiveInfoStruct>, In<QZAuditInfoStruct>,
          In<ObjectName>, IntRef, IntRef, IntRef, In<QZFieldInfoList>, In<QZVuiInfoList>, Owner, Owner, SignedRef,
          In<Text>, In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetFilterToXML, Whole, In<ObjectName>, IntRef, In<QZWorkflowConnectStruct>, IntRef, IntRef,
          In<QZQualifierStruct>, In<QZFilterActionList>, In<QZFilterActionList>, Owner, Owner, SignedRef, In<Text>,
          In<Text>, PropList, IntRef, In<ObjectName>, IntRef)
QZ_TO_XML(QZSetActiveLinkToXML, Whole, In<ObjectName>, IntRef, In<QZWorkflowConnectStruct>, In<QZInternalIdList>,
          IntRef, IntRef, IntRef, IntRef, In<QZQualifierStruct>, In<QZActiveLinkActionList>,
          In<QZActiveLinkActionList>, In<QZSupportFileInfoList>, Owner, Owner, SignedRef, In<Text>, In<Text>,
          PropList, IntRef, In<ObjectName>, IntRef)
QZ_TO_XML(QZSetEscalationToXML, Whole, In<ObjectName>, In<QZEscalationTmStruct>, In<QZWorkflowConnectStruct>, IntRef,
          In<QZQualifierStruct>, In<QZFilterActionList>, In<QZFilterActionList>, Owner, Owner, SignedRef, In<Text>,
          In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetContainerToXML, Whole, In<ObjectName>, In<QZPermissionList>, In<QZInternalIdList>,
          In<QZContainerOwnerObjList>, In<Text>, In<Text>, IntRef, In<QZReferenceList>, Owner, Owner, SignedRef,
          In<Text>, In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetMenuToXML, Whole, In<ObjectName>, IntRef, In<QZCharMenuStruct>, Owner, Owner, SignedRef, In<Text>,
          In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetVUIToXML, Whole, In<ObjectName>, In<QZVuiInfoList>, In<QZFieldInfoList>, SignedRef, IntRef)
QZ_TO_XML(QZSetDSOMappingToXML, Whole, In<ObjectName>, In<ObjectName>, In<ServerName>, In<ObjectName>,
          In<ServerName>, IntRef, IntRef, IntRef, IntRef, IntRef, IntRef, IntRef, IntRef, IntRef, SignedRef, In<Text>,
          In<Text>, In<Text>, Owner, Owner, SignedRef, In<Text>, In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetDSOPoolToXML, Whole, In<ObjectName>, IntRef, IntRef, SignedRef, In<Text>, IntRef, IntRef, Owner,
          Owner, SignedRef, In<Text>, In<Text>, PropList, IntRef)
QZ_TO_XML(QZSetFieldToXML, Whole, In<ObjectName>, IntRef, In<QZFieldMappingStruct>, IntRef, IntRef, IntRef, IntRef,
          In<QZValueStruct>, In<QZPermissionList>, In<QZFieldLimitStruct>, In<QZDisplayInstanceList>, Owner, Owner,
          SignedRef, In<Text>, In<Text>, IntRef)

QZJNI_END
