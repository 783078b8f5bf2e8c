/*
 * The Get<Kind>FromXML family: one object of a parsed stream copied into
 * the caller's variables. Every call finds its node with GetXMLObject and
 * fills the out-parameters it was given in argument order; a NULL
 * out-parameter is skipped. What the caller receives is its own copy.
 */
#include <cstdlib>
#include <cstring>

#include "core/xml_entry_guard.h"
#include "core/object_records.h"

namespace {

/* Fills out-parameters in order; the first failure is added to the status
 * list and stops the rest. */
class Filler {
 public:
  // One Filler serves one Get call: rc starts at 0 and nothing resets it, so a failure holds for
  // the rest of the call. The status list stays the caller's.
  explicit Filler(QZStatusList *status) : status(status) {}

  int Result() const { return rc; }
  bool Failed() const { return rc != 0; }

  // T also stands for small structures, such as a timestamp or a field mapping, which are copied
  // by plain assignment. The output and the value must deduce the same T.
  template <typename T>
  Filler &Number(T *out, T value) {
    if (!Failed() && out != nullptr) *out = value;
    return *this;
  }
  // size is the full room at out: strncpy fills size - 1 bytes, padding a short name with zeros,
  // and the last byte is set by hand because strncpy leaves a longer name unterminated. With size
  // 4, abcdef arrives as abc.
  Filler &Name(char *out, const char *value, size_t size) {
    if (!Failed() && out != nullptr) {
      std::strncpy(out, value, size - 1);
      out[size - 1] = '\0';
    }
    return *this;
  }
  /* A heap copy, or null when the record holds no text. */
  Filler &Text(char **out, const char *value, const char *failureText = "") {
    // The output is touched only past this test, so after an earlier failure it keeps whatever the
    // caller had in it.
    if (Failed() || out == nullptr) return *this;
    *out = nullptr;
    // The output is already null here. A missing text is therefore a success that the caller can
    // tell from an empty text, which gets a heap copy of its own.
    if (value == nullptr) return *this;
    *out = strdup(value);
    if (*out == nullptr) Fail(QZ_MSG_ALLOCATION_FAILED, failureText);
    return *this;
  }
  // For structures and lists that need their own copy function. That function takes the output
  // first and the source second and returns 0 on success; any other result becomes the number of
  // the message added. The output is passed on as it is, without being cleared first.
  template <typename T, typename Copy>
  Filler &List(T *out, const T *value, Copy copy) {
    if (Failed() || out == nullptr) return *this;
    int copyRc = copy(out, value);
    if (copyRc != 0) Fail(copyRc, "");
    return *this;
  }
  // rc is made nonzero even when adding the message returns 0, since the rest of the chain is
  // skipped only while Failed is true. Outputs filled before the failure are not taken back.
  Filler &Fail(int number, const char *text) {
    rc = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text);
    if (rc == 0) rc = QZ_RETURN_ERROR;
    return *this;
  }

 private:
  QZStatusList *status;
  int rc = 0;
};

// The size has to come from the type: an array parameter such as owner decays to a pointer, so
// sizeof on the argument itself would give the size of a pointer. The macro stands in the place of
// a method name, so f.QZ_NAME(a, b) becomes a call of Name with three arguments.
#define QZ_NAME(out, value) Name(out, value, sizeof(QZNameType))

/* Finds the object or adds 8945 with the name asked for. */
QZXMLObjectRecord *Find(QZXMLParsedStream *stream, char *name, unsigned type, char *application,
                        QZStatusList *status, int *rc) {
  // The record returned lies inside the stream, so it is valid only as long as the stream is. The
  // Get calls copy from it and do not keep it.
  QZXMLObjectList *node = GetXMLObject(stream != nullptr ? *stream : nullptr, name, type, application);
  if (node != nullptr) return &node->record;
  *rc = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_OBJECT_NOT_FOUND,
                          name != nullptr ? name : "");
  // The null result tells the caller to stop, and rc carries the code it should return.
  return nullptr;
}

// A template because records keep these members in two ways: some in a member named head, others
// directly in the record, which is then passed itself. docVersion is left to the caller, since in
// some calls other arguments stand between the properties and it.
template <typename Head>
void FillHead(Filler &f, const Head &h, QZAccessNameType owner, QZAccessNameType lastChanged,
              QZTimestamp *timestamp, char **helpText, char **changeDiary, QZPropList *properties) {
  f.QZ_NAME(owner, h.owner)
      .QZ_NAME(lastChanged, h.lastChanged)
      .Number(timestamp, h.timestamp)
      .Text(helpText, h.helpText)
      .Text(changeDiary, h.changeDiary)
      .List(properties, &h.objPropList, CopyQZPropList);
}

/* Runs one Get call under the entry guard, with the status list required. */
template <typename Body>
int GetCall(QZStatusList *status, Body body) {
  // Without a status list no failure could be reported, so the body is not run at all.
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  return qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, body);
}

/* A copy of an owned optional structure, zeroed when there is none. */
template <typename T, typename Copy>
int CopyOptional(T *out, T *const *value, Copy copy) {
  // value is the address of the record's pointer, so *value is null when the record has no such
  // structure. Zeroing then replaces whatever stood in the caller's variable, and the absence
  // counts as success.
  if (*value == nullptr) {
    std::memset(out, 0, sizeof(*out));
    return 0;
  }
  return copy(out, *value);
}

}  // namespace

extern "C" {

// After Find the Filler alone holds the result. The chain follows the order of the arguments, and
// that order decides what is already filled when a copy fails: if the field list fails, the views,
// the owner and all that follows stay as they were, while the permissions have already been
// copied.
int GetSchemaFromXML(QZXMLParsedStream *stream, char *name, char *application,
                     QZCompoundSchema *compound, QZPermissionList *permissions,
                     QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                     QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archive,
                     QZAuditInfoStruct *audit, QZNameType defaultView, QZULong32 *nextFieldId,
                     QZULong32 *coreVersion, QZULong32 *upgradeVersion, QZFieldInfoList *fields,
                     QZVuiInfoList *views, QZAccessNameType owner, QZAccessNameType lastChanged,
                     QZTimestamp *timestamp, char **helpText, char **changeDiary,
                     QZPropList *properties, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    // The kind asked for here and the record member read below belong together and have to be
    // changed together.
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_FORM, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLSchema &s = r->schema;
    Filler f(status);
    f.List(compound, &s.compoundSchema, CopyQZCompoundSchema)
        .List(permissions, &s.permissions, CopyQZPermissionList)
        .List(subAdmins, &s.subAdmins, CopyQZInternalIdList)
        .List(listFields, &s.listFields, CopyQZEntryListFieldList)
        .List(sortList, &s.sortList, CopyQZSortList)
        .List(indexList, &s.indexList, CopyQZIndexList);
    // The record holds a pointer to this structure rather than the structure itself, which List
    // cannot take. Being outside the chain, the step needs its own Failed test; without it the
    // copy would still run after an earlier failure.
    if (!f.Failed() && archive != nullptr) {
      int copyRc = CopyOptional(archive, &s.archiveInfo, CopyQZArchiveInfoStruct);
      if (copyRc != 0) f.Fail(copyRc, "");
    }
    // If the archive copy has just failed, Failed is true and the audit output stays untouched.
    if (!f.Failed() && audit != nullptr) {
      int copyRc = CopyOptional(audit, &s.auditInfo, CopyQZAuditInfoStruct);
      if (copyRc != 0) f.Fail(copyRc, "");
    }
    f.QZ_NAME(defaultView, s.defaultVui)
        .Number(nextFieldId, s.nextFieldId)
        .Number(coreVersion, s.coreVersion)
        .Number(upgradeVersion, s.upgradeVersion)
        .List(fields, &s.fieldList, CopyQZFieldInfoList)
        .List(views, &s.vuiList, CopyQZVuiInfoList);
    FillHead(f, s.head, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.head.docVersion);
    return f.Result();
  });
}

int GetFilterFromXML(QZXMLParsedStream *stream, char *name, char *application, QZULong32 *order,
                     QZWorkflowConnectStruct *connect, QZULong32 *executeMask, QZULong32 *enable,
                     QZQualifierStruct *query, QZFilterActionList *ifActions,
                     QZFilterActionList *elseActions, QZAccessNameType owner,
                     QZAccessNameType lastChanged, QZTimestamp *timestamp, char **helpText,
                     char **changeDiary, QZPropList *properties, QZULong32 *errorOptions,
                     QZNameType errorName, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_FILTER, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLFilter &s = r->filter;
    Filler f(status);
    // ifActions and elseActions have the same type and the same copy function, so exchanging them
    // would still compile. The same goes for order, executeMask and enable.
    f.Number(order, s.order)
        .List(connect, &s.workflowConnect, CopyQZWorkflowConnectStruct)
        .Number(executeMask, s.executeMask)
        .Number(enable, s.enable)
        .List(query, &s.query, CopyQZQualifierStruct)
        .List(ifActions, &s.ifActions, CopyQZFilterActionList)
        .List(elseActions, &s.elseActions, CopyQZFilterActionList);
    FillHead(f, s.head, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    // These stand behind the common part because the signature puts them after the properties.
    f.Number(errorOptions, s.errorOptions).QZ_NAME(errorName, s.errorName).Number(docVersion, s.head.docVersion);
    return f.Result();
  });
}

int GetActiveLinkFromXML(QZXMLParsedStream *stream, char *name, char *application,
                         QZULong32 *order, QZWorkflowConnectStruct *connect,
                         QZInternalIdList *groups, QZULong32 *executeMask,
                         QZInternalId *controlField, QZInternalId *focusField, QZULong32 *enable,
                         QZQualifierStruct *query, QZActiveLinkActionList *ifActions,
                         QZActiveLinkActionList *elseActions, QZSupportFileInfoList *supportFiles,
                         QZAccessNameType owner, QZAccessNameType lastChanged,
                         QZTimestamp *timestamp, char **helpText, char **changeDiary,
                         QZPropList *properties, QZULong32 *errorOptions, QZNameType errorName,
                         QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_ACTIVE_LINK, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLActiveLink &s = r->activeLink;
    Filler f(status);
    // Unlike a filter, an active link uses the active link action copier for both action lists.
    // controlField and focusField share one type, so only their place in the chain ties each to
    // its output.
    f.Number(order, s.order)
        .List(connect, &s.workflowConnect, CopyQZWorkflowConnectStruct)
        .List(groups, &s.groups, CopyQZInternalIdList)
        .Number(executeMask, s.executeMask)
        .Number(controlField, s.controlField)
        .Number(focusField, s.focusField)
        .Number(enable, s.enable)
        .List(query, &s.query, CopyQZQualifierStruct)
        .List(ifActions, &s.ifActions, CopyQZActiveLinkActionList)
        .List(elseActions, &s.elseActions, CopyQZActiveLinkActionList)
        .List(supportFiles, &s.supportFiles, CopyQZSupportFileInfoList);
    FillHead(f, s.head, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(errorOptions, s.errorOptions).QZ_NAME(errorName, s.errorName).Number(docVersion, s.head.docVersion);
    return f.Result();
  });
}

int GetEscalationFromXML(QZXMLParsedStream *stream, char *name, char *application,
                         QZEscalationTmStruct *escalationTime, QZWorkflowConnectStruct *connect,
                         QZULong32 *enable, QZQualifierStruct *query,
                         QZFilterActionList *ifActions, QZFilterActionList *elseActions,
                         QZAccessNameType owner, QZAccessNameType lastChanged,
                         QZTimestamp *timestamp, char **helpText, char **changeDiary,
                         QZPropList *properties, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_ESCALATION, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLEscalation &s = r->escalation;
    Filler f(status);
    // The escalation time is a structure, but assignment copies it whole, so Number is enough and
    // no copy function is needed.
    f.Number(escalationTime, s.escalationTime)
        .List(connect, &s.workflowConnect, CopyQZWorkflowConnectStruct)
        .Number(enable, s.enable)
        .List(query, &s.query, CopyQZQualifierStruct)
        .List(ifActions, &s.ifActions, CopyQZFilterActionList)
        .List(elseActions, &s.elseActions, CopyQZFilterActionList);
    FillHead(f, s.head, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.head.docVersion);
    return f.Result();
  });
}

int GetContainerFromXML(QZXMLParsedStream *stream, char *name, char *application,
                        QZPermissionList *permissions, QZInternalIdList *subAdmins,
                        QZContainerOwnerObjList *owners, char **label, char **description,
                        QZULong32 *containerType, QZReferenceList *references,
                        QZAccessNameType owner, QZAccessNameType lastChanged,
                        QZTimestamp *timestamp, char **helpText, char **changeDiary,
                        QZPropList *properties, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_CONTAINER, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLContainer &s = r->container;
    Filler f(status);
    // A container without a label or description gives null for it and the call still succeeds;
    // only a failed allocation of the copy is an error.
    f.List(permissions, &s.permissions, CopyQZPermissionList)
        .List(subAdmins, &s.subAdmins, CopyQZInternalIdList)
        .List(owners, &s.ownerObjects, CopyQZContainerOwnerObjList)
        .Text(label, s.label)
        .Text(description, s.description)
        .Number(containerType, s.containerType)
        .List(references, &s.references, CopyQZReferenceList);
    FillHead(f, s.head, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.head.docVersion);
    return f.Result();
  });
}

int GetMenuFromXML(QZXMLParsedStream *stream, char *name, char *application,
                   QZULong32 *refreshCode, QZCharMenuStruct *menu, QZAccessNameType owner,
                   QZAccessNameType lastChanged, QZTimestamp *timestamp, char **helpText,
                   char **changeDiary, QZPropList *properties, QZULong32 *docVersion,
                   QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_MENU, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLMenu &s = r->menu;
    Filler f(status);
    f.Number(refreshCode, s.refreshCode).List(menu, &s.menu, CopyQZCharMenuStruct);
    // The menu record holds the owner, timestamp and the other common members itself, so it is
    // passed whole where the form call passes s.head.
    FillHead(f, s, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.docVersion);
    return f.Result();
  });
}

int GetVUIFromXML(QZXMLParsedStream *stream, char *name, char *application, QZVuiInfoList *views,
                  QZFieldInfoList *fields, QZTimestamp *timestamp, QZULong32 *docVersion,
                  QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_VUI, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLVUI &s = r->vui;
    Filler f(status);
    // FillHead is not used: the call has no outputs for an owner, texts or properties, only for
    // the timestamp and docVersion. The views come before the fields here, the reverse of the form
    // call.
    f.List(views, &s.vuiList, CopyQZVuiInfoList)
        .List(fields, &s.fieldList, CopyQZFieldInfoList)
        .Number(timestamp, s.timestamp)
        .Number(docVersion, s.docVersion);
    return f.Result();
  });
}

int GetDSOMappingFromXML(QZXMLParsedStream *stream, char *name, char *application,
                         QZNameType fromForm, QZServerNameType fromServer, QZNameType toForm,
                         QZServerNameType toServer, QZULong32 *enabled, QZULong32 *updateCode,
                         QZULong32 *transferMode, QZULong32 *mapType, QZULong32 *returnMapType,
                         QZULong32 *defaultMap, QZULong32 *duplicateAction,
                         QZULong32 *patternMatch, QZULong32 *requiredFields,
                         QZULong32 *retryTime, char **mapping, char **returnMapping,
                         char **matchQual, QZAccessNameType owner, QZAccessNameType lastChanged,
                         QZTimestamp *timestamp, char **helpText, char **changeDiary,
                         QZPropList *properties, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_DSO_MAPPING, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLDSOMapping &s = r->dsoMapping;
    Filler f(status);
    // Server names have an array type of their own, so their size is given in full; QZ_NAME would
    // apply the size of QZNameType to them. The ten numbers from enabled to retryTime all go to
    // QZULong32 outputs, so the compiler would not notice two of them exchanged.
    f.QZ_NAME(fromForm, s.fromForm)
        .Name(fromServer, s.fromServer, sizeof(QZServerNameType))
        .QZ_NAME(toForm, s.toForm)
        .Name(toServer, s.toServer, sizeof(QZServerNameType))
        .Number(enabled, s.enabled)
        .Number(updateCode, s.updateCode)
        .Number(transferMode, s.transferMode)
        .Number(mapType, s.mapType)
        .Number(returnMapType, s.returnMapType)
        .Number(defaultMap, s.defaultMap)
        .Number(duplicateAction, s.duplicateAction)
        .Number(patternMatch, s.patternMatch)
        .Number(requiredFields, s.requiredFields)
        .Number(retryTime, s.retryTime)
        .Text(mapping, s.mapping)
        .Text(returnMapping, s.returnMapping)
        .Text(matchQual, s.matchQual);
    FillHead(f, s, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.docVersion);
    return f.Result();
  });
}

int GetDSOPoolFromXML(QZXMLParsedStream *stream, char *name, char *application,
                      QZULong32 *enabled, QZULong32 *defaultPool, QZULong32 *threadCount,
                      char **connection, QZULong32 *polling, QZULong32 *pollingInterval,
                      QZAccessNameType owner, QZAccessNameType lastChanged,
                      QZTimestamp *timestamp, char **helpText, char **changeDiary,
                      QZPropList *properties, QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_DSO_POOL, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLDSOPool &s = r->dsoPool;
    Filler f(status);
    // connection is the only text among numbers. If its copy fails, polling and pollingInterval
    // are skipped, while the three numbers before it are already set.
    f.Number(enabled, s.enabled)
        .Number(defaultPool, s.defaultPool)
        .Number(threadCount, s.threadCount)
        .Text(connection, s.connection)
        .Number(polling, s.polling)
        .Number(pollingInterval, s.pollingInterval);
    // This record too carries the common members directly, without a head member, so s itself is
    // the argument.
    FillHead(f, s, owner, lastChanged, timestamp, helpText, changeDiary, properties);
    f.Number(docVersion, s.docVersion);
    return f.Result();
  });
}

int GetFieldFromXML(QZXMLParsedStream *stream, char *name, char *application,
                    QZInternalId *fieldId, QZFieldMappingStruct *mapping, QZULong32 *dataType,
                    QZULong32 *option, QZULong32 *createMode, QZULong32 *fieldOption,
                    QZValueStruct *defaultValue, QZPermissionList *permissions,
                    QZFieldLimitStruct *limit, QZDisplayInstanceList *display,
                    QZAccessNameType owner, QZAccessNameType lastChanged,
                    QZTimestamp *timestamp, char **helpText, char **changeDiary,
                    QZULong32 *docVersion, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_FIELD, application, status, &rc);
    if (r == nullptr) return rc;
    // The inner field is the plain field record; docVersion sits beside it in the outer one, which
    // is why it is read through r again at the end of the chain.
    const QZFieldInfoStruct &s = r->field.field;
    Filler f(status);
    // The common members are listed one by one because FillHead also reads objPropList and fills a
    // property list, and this call has no output for one.
    f.Number(fieldId, s.fieldId)
        .Number(mapping, s.fieldMap)
        .Number(dataType, s.dataType)
        .Number(option, s.option)
        .Number(createMode, s.createMode)
        .Number(fieldOption, s.fieldOption)
        .List(defaultValue, &s.defaultVal, CopyQZValueStruct)
        .List(permissions, &s.permissions, CopyQZPermissionList)
        .List(limit, &s.limit, CopyQZFieldLimitStruct)
        .List(display, &s.dInstanceList, CopyQZDisplayInstanceList)
        .QZ_NAME(owner, s.owner)
        .QZ_NAME(lastChanged, s.lastChanged)
        .Number(timestamp, s.timestamp)
        .Text(helpText, s.helpText)
        .Text(changeDiary, s.changeDiary)
        .Number(docVersion, r->field.docVersion);
    return f.Result();
  });
}

int GetSchemaDataFromXML(QZXMLParsedStream *stream, char *name, char *application,
                         char **dataMapping, char **dataBlock, QZULong32 *docVersion,
                         QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_FORM_DATA, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLSchemaData &s = r->schemaData;
    Filler f(status);
    // The two texts are separate heap copies. If the second one fails, the first is already in the
    // caller's variable and remains the caller's to free.
    f.Text(dataMapping, s.dataMapping).Text(dataBlock, s.dataBlock).Number(docVersion, s.docVersion);
    return f.Result();
  });
}

int GetImageFromXML(QZXMLParsedStream *stream, char *name, char *application, char **imageType,
                    QZULong32 *imageSize, char **checksum, QZTimestamp *timestamp,
                    char **description, QZAccessNameType owner, QZAccessNameType lastChanged,
                    char **helpText, char **changeDiary, QZPropList *properties, void **content,
                    QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    // These six outputs are required, and they are tested before the search, so a missing one is
    // reported even when no image has the name. The owner, the last changer, the help text, the
    // change diary and the properties may still be null.
    if (imageType == nullptr || imageSize == nullptr || checksum == nullptr ||
        timestamp == nullptr || description == nullptr || content == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, "");
    }
    int rc = 0;
    QZXMLObjectRecord *r = Find(stream, name, QZXML_KIND_IMAGE, application, status, &rc);
    if (r == nullptr) return rc;
    const QZXMLImage &s = r->image;
    Filler f(status);
    // The third argument names the part in the message of a failed allocation, so the caller can
    // tell which copy ran out of memory.
    f.Text(imageType, s.imageType, "image type")
        .Number(imageSize, s.imageSize)
        .Text(checksum, s.checksum, "checksum")
        .Number(timestamp, s.timestamp)
        .Text(description, s.description, "image description")
        .QZ_NAME(owner, s.owner)
        .QZ_NAME(lastChanged, s.lastChanged)
        .Text(helpText, s.helpText)
        .Text(changeDiary, s.changeDiary)
        .List(properties, &s.objPropList, CopyQZPropList);
    // The content is raw bytes that may hold zeros, so Text, which copies up to the first NUL,
    // would cut it short. After an earlier failure even the reset to null is skipped.
    if (!f.Failed()) {
      *content = nullptr;
      // An image without bytes leaves null. Bytes with a count of 0 give a block of one byte,
      // because malloc of 0 may return null, which would be taken for a failure.
      if (s.content.bytes != nullptr) {
        *content = std::malloc(s.content.numItems > 0 ? s.content.numItems : 1);
        if (*content == nullptr) {
          f.Fail(QZ_MSG_ALLOCATION_FAILED, "image content");
        } else {
          // The count that sized the block also limits the copy; imageSize is a separate member
          // and is not used for either.
          std::memcpy(*content, s.content.bytes, s.content.numItems);
        }
      }
    }
    return f.Result();
  });
}

int GetLockBlockFromXML(QZXMLParsedStream *stream, char *name, QZObjectInfoList *objects,
                        char **definition, QZULong32 *docVersion, int *encoding,
                        QZULong32 *definitionSize, QZStatusList *status) {
  return GetCall(status, [&]() -> int {
    QZXMLObjectList *node =
        GetXMLObject(stream != nullptr ? *stream : nullptr, name, QZXML_KIND_LOCK_BLOCK, nullptr);
    // The lock block is searched for with no application and has a message number of its own. Find
    // would add the general message for a missing object instead, so it is not used here.
    if (node == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_LOCK_BLOCK, "");
    }
    QZXMLLockBlock &s = node->record.lockBlock;
    Filler f(status);
    // Number deduces its type anew at each call, so the int encoding and the QZULong32 docVersion
    // pass through the same method without a cast.
    f.List(objects, &s.objects, CopyQZObjectInfoList)
        .Number(definition, s.definition)
        .Number(docVersion, s.docVersion)
        .Number(encoding, s.encoding)
        .Number(definitionSize, s.definitionSize);
    return f.Result();
  });
}

}  // extern "C"
