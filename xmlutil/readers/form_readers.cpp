/*
 * The form reader ("form") and the readers of its compound form, archive
 * and audit settings.
 */
#include <string>

#include "readers/field_readers.h"
#include "readers/list_kinds.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"
#include "readers/view_readers.h"

using qz::xml::TextRow;

namespace {

// Reads one form into a QZXMLObjectRecord. The top-level reader takes the plain texts by table and
// hands nested elements to embedded child readers that write straight into the same record. The
// child readers defined here gather texts in slots and convert them when their own element ends,
// because the meaning of a text can depend on a sibling that comes later. Qualifications go on to
// a further embedded reader through the handler stack. A child must get its target from Init
// before it is pushed, and whatever it stores there belongs to the record.
constexpr QZULong32 kArchiveToForm = 1;

/* "compoundForm": the kind of the form and what backs it. One form-type
 * element is taken: a second one would leave the union holding another
 * arm's data, so it is refused (8941), as is a join qualification outside a
 * join form. */
class QZXMLCompoundFormHandler : public QZXMLPartReader {
 public:
  explicit QZXMLCompoundFormHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), qualifier(info) {}

  // Zeroes the target without releasing anything, so the caller must have freed an earlier
  // compound form first, as StartChild does. The zeroed schemaType means that no form type was
  // seen yet.
  void Init(QZCompoundSchema *compound) {
    currentTag = 0;
    CleanReferences();
    std::memset(compound, 0, sizeof(*compound));
    target = compound;
  }

  // Runs before the start of the element is delivered: pushing the qualifier here lets that reader
  // take joinQualifier, which StartElement would refuse. The joinForm element has to come first,
  // because u.join is the live arm of the union once schemaType says so. Freeing the old
  // qualification lets a second one replace it.
  void PreProcess(int tag) override {
    if (tag != QZTAG_joinQualifier) return;
    if (target->schemaType != QZ_SCHEMA_JOIN) ThrowUnexpectedElement();
    FreeQZQualifierStruct(&target->u.join.joinQual, 0);
    qualifier.Init(&target->u.join.joinQual);
    handlerStack->Push(&qualifier);
  }

  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    if (tag == QZTAG_compoundForm) {
      // Init leaves the texts alone, so without this a name from an earlier compound form would
      // turn up in the next one.
      for (QZGNString *slot : {&primaryText, &secondaryText, &optionText, &tableText, &keyText, &vendorText}) {
        slot->Empty();
      }
      return;
    }
    QZULong32 type = FormType(tag);
    if (type != 0) {
      // Any earlier type counts, even the same one: joinForm followed by viewForm is refused, and
      // so is a second joinForm.
      if (target->schemaType != 0) Refuse();
      target->schemaType = type;
    } else if (TextSlot(tag) == nullptr) {
      Refuse();
    }
  }

  void EndElement(int tag) override {
    if (tag == QZTAG_compoundForm) {
      // The conversion waits for the end because the names and the option may come in any order.
      GenCompoundSchema();
    } else if (FormType(tag) == 0 && TextSlot(tag) == nullptr) {
      Refuse();
    }
    currentTag = 0;
  }

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_compoundForm; }
  QZGNString *TextSlot(int tag) override {
    switch (tag) {
      case QZTAG_primaryFormName: return &primaryText;
      case QZTAG_secondaryFormName: return &secondaryText;
      case QZTAG_joinOption: return &optionText;
      case QZTAG_tableName: return &tableText;
      case QZTAG_keyFieldName: return &keyText;
      case QZTAG_vendorName: return &vendorText;
      default: return nullptr;
    }
  }
  bool IgnoresText(int tag) const override { return tag == QZTAG_compoundForm || FormType(tag) != 0; }

 private:
  // Zero means "not a form type" here and "none seen" in schemaType, so the reader relies on the
  // returned QZ_SCHEMA values being nonzero.
  static QZULong32 FormType(int tag) {
    switch (tag) {
      case QZTAG_regularForm: return QZ_SCHEMA_REGULAR;
      case QZTAG_joinForm: return QZ_SCHEMA_JOIN;
      case QZTAG_viewForm: return QZ_SCHEMA_VIEW;
      case QZTAG_dialogForm: return QZ_SCHEMA_DIALOG;
      case QZTAG_vendorForm: return QZ_SCHEMA_VENDOR;
      default: return 0;
    }
  }

  // Copies the texts that the chosen type has room for. A text of another type is accepted and
  // dropped: a vendorName inside a viewForm passes StartElement but is not looked at here. Regular
  // and dialog forms keep the zeroed union from Init.
  void GenCompoundSchema() {
    using qz::xml::ReadName;
    switch (target->schemaType) {
      case QZ_SCHEMA_REGULAR:
      case QZ_SCHEMA_DIALOG: break;
      case QZ_SCHEMA_JOIN: {
        // joinQual may already have been filled by the qualifier reader, so this arm is written
        // member by member; clearing it here would lose the qualification.
        QZJoinSchema &join = target->u.join;
        ReadName(join.memberA, sizeof(join.memberA), primaryText);
        ReadName(join.memberB, sizeof(join.memberB), secondaryText);
        join.option = static_cast<QZULong32>(
            GetEnumValue(ENUM_JOIN_OPTION, static_cast<char *>(optionText), Where()));
        break;
      }
      case QZ_SCHEMA_VIEW:
        ReadName(target->u.view.tableName, sizeof(target->u.view.tableName), tableText);
        ReadName(target->u.view.keyField, sizeof(target->u.view.keyField), keyText);
        break;
      case QZ_SCHEMA_VENDOR:
        ReadName(target->u.vendor.vendorName, sizeof(target->u.vendor.vendorName), vendorText);
        ReadName(target->u.vendor.tableName, sizeof(target->u.vendor.tableName), tableText);
        break;
      default: Refuse();  // no form-type element
    }
  }

  QZCompoundSchema *target = nullptr;
  QZXMLQualHandler qualifier;
  QZGNString primaryText{QZGN_BLOCK_SMALL};
  QZGNString secondaryText{QZGN_BLOCK_SMALL};
  QZGNString optionText{QZGN_BLOCK_SMALL};
  QZGNString tableText{QZGN_BLOCK_SMALL};
  QZGNString keyText{QZGN_BLOCK_SMALL};
  QZGNString vendorText{QZGN_BLOCK_SMALL};
};

/* The settings of "archive" and "audit" are made and linked into the form
 * at the start of their element, so whatever a failing parse left in them
 * is released with the form. */
template <typename Settings>
Settings *LinkSettings(Settings **member) {
  if (*member != nullptr) return *member;  // a second element fills the same settings
  *member = static_cast<Settings *>(std::calloc(1, sizeof(Settings)));
  if (*member == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return *member;
}

/* "archive" and "audit": text elements by table, a qualification read by
 * the embedded qualifier reader, the settings made on their first element
 * (`LinkSettings`). `Grouping` tells the elements that only group others;
 * `Finish` stores the gathered texts at the end of the own element. */
template <typename Settings>
class QZXMLSettingsReader : public QZXMLPartReader {
 public:
  QZXMLSettingsReader(QZXMLHandlerInfo *info, int own, const TextRow *rows, size_t count)
      : QZXMLPartReader(info), qualifier(info), slots(rows, count), ownTag(own) {}

  // Clears nothing in the settings: they come zeroed from the first LinkSettings call, and for a
  // repeated element the earlier contents stay until a new query or Finish replaces them.
  void Init(Settings **member) {
    currentTag = 0;
    target = LinkSettings(member);
  }

  // The old query is released first because the embedded reader is pointed straight at the
  // settings. Without a queryQualification element the query stays as it was.
  void PreProcess(int tag) override {
    if (tag != QZTAG_queryQualification) return;
    FreeQZQualifierStruct(&target->query, 0);
    qualifier.Init(&target->query);
    handlerStack->Push(&qualifier);
  }

  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    if (tag == ownTag) {
      // The slots outlive the element, and Finish could not tell an old text from a new one.
      slots.EmptyAll();
    } else if (!Grouping(tag) && slots.Find(tag) < 0) {
      Refuse();
    }
  }

  void EndElement(int tag) override {
    if (tag == ownTag) {
      Finish();
    } else if (!Grouping(tag) && slots.Find(tag) < 0) {
      Refuse();
    }
    currentTag = 0;
  }

 protected:
  // Without an override, a tag that is neither the own element nor in the table is refused; the
  // audit reader relies on this.
  virtual bool Grouping(int) const { return false; }
  virtual void Finish() = 0;
  bool IsOwnElement(int tag) const override { return tag == ownTag; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return tag == ownTag || Grouping(tag); }

  Settings *target = nullptr;
  QZXMLQualHandler qualifier;
  qz::xml::TextTable slots;
  int ownTag;
};

// The kNone rows reserve a text slot and are converted by hand in CreateArchiveInfo: formName and
// fileName share the archiveDest union, and which of them counts depends on the type. The two
// other rows, enabled and fromForm, go through Store.
const TextRow kArchiveRows[] = {
    QZ_KEYWORD_ROW(enabled, ENUM_BOOLEAN, QZArchiveInfoStruct, enable),
    QZ_TEXT_ROW(fromForm, kName, QZArchiveInfoStruct, archiveFrom),
    QZ_TEXT_ROW(type, kNone, QZArchiveInfoStruct, archiveType),
    QZ_TEXT_ROW(formName, kNone, QZArchiveInfoStruct, archiveDest),
    QZ_TEXT_ROW(fileName, kNone, QZArchiveInfoStruct, archiveDest),
    QZ_TEXT_ROW(daysOfMonth, kNone, QZArchiveInfoStruct, archiveTime.monthday),
    QZ_TEXT_ROW(daysOfWeek, kNone, QZArchiveInfoStruct, archiveTime.weekday),
    QZ_TEXT_ROW(hoursOfDay, kNone, QZArchiveInfoStruct, archiveTime.hourmask),
    QZ_TEXT_ROW(minute, kNone, QZArchiveInfoStruct, archiveTime.minute),
};
constexpr size_t kArchiveRowCount = sizeof(kArchiveRows) / sizeof(kArchiveRows[0]);

class QZXMLArchiveInfoHandler : public QZXMLSettingsReader<QZArchiveInfoStruct> {
 public:
  explicit QZXMLArchiveInfoHandler(QZXMLHandlerInfo *info)
      : QZXMLSettingsReader(info, QZTAG_archive, kArchiveRows, kArchiveRowCount) {}

 protected:
  // The children of these two, such as minute, are delivered to this same reader and found by tag
  // alone, so the nesting itself is not recorded.
  bool Grouping(int tag) const override { return tag == QZTAG_archiveTime || tag == QZTAG_time; }
  void Finish() override { CreateArchiveInfo(); }

 private:
  void CreateArchiveInfo() {
    // Parsed into a local first: if the text is bad or the combination is refused below, the
    // settings still hold their old type and destination, which belong together.
    QZULong32 type = qz::xml::ReadWord32(slots.Slot(slots.Find(QZTAG_type)), Where());
    // A form and a directory at once is no target the settings can hold.
    if ((type & kArchiveToForm) != 0 && (type & QZ_ARCHIVE_DIR_MASK) != 0) {
      throw QZXMLException(QZ_MSG_XML_UNKNOWN_KEYWORD, Where());
    }
    // The old archiveType tells which arm of the union is live, so it is tested before it is
    // overwritten. With a form type the same bytes hold a name, and freeing them as a pointer
    // would corrupt the heap.
    if ((target->archiveType & QZ_ARCHIVE_DIR_MASK) != 0) std::free(target->archiveDest.dirPath);
    // Keeps leftover bytes of a form name from being taken for a path pointer when no path
    // follows.
    std::memset(&target->archiveDest, 0, sizeof(target->archiveDest));
    // Set before the new destination is read, so that a failure further down leaves a type and a
    // zeroed destination that agree.
    target->archiveType = type;
    // The type bits decide, not the elements present: with the form bit set a fileName text is
    // dropped, and with neither kind of bit set the destination stays zeroed.
    if ((type & kArchiveToForm) != 0) {
      qz::xml::ReadName(target->archiveDest.formName, sizeof(QZNameType), slots.Slot(slots.Find(QZTAG_formName)));
    } else if ((type & QZ_ARCHIVE_DIR_MASK) != 0) {
      QZGNString &path = slots.Slot(slots.Find(QZTAG_fileName));
      // An empty path leaves dirPath null although the type names a directory.
      if (!path.IsEmpty()) target->archiveDest.dirPath = qz::xml::ReadOwnedText(path);
    }
    QZDayStruct &day = target->archiveTime;
    // Days of the month count from 1 and hours from 0, hence the limits 1 to 31 here and 0 to 23
    // below.
    day.monthday =
        static_cast<QZLong32>(qz::xml::ReadNumberMask(slots.Slot(slots.Find(QZTAG_daysOfMonth)), 1, 31, Where()));
    day.weekday = GetEnumMask(ENUM_DAYS_OF_WEEK, slots.Slot(slots.Find(QZTAG_daysOfWeek)), Where());
    day.hourmask =
        static_cast<QZLong32>(qz::xml::ReadNumberMask(slots.Slot(slots.Find(QZTAG_hoursOfDay)), 0, 23, Where()));
    day.minute = qz::xml::ReadUInt32(slots.Slot(slots.Find(QZTAG_minute)), Where());
    slots.Store(slots.Find(QZTAG_fromForm), target, Where());
    // Last: "enabled" is required (8943 when missing).
    slots.Store(slots.Find(QZTAG_enabled), target, Where());
  }
};

// None of these rows is kNone, so Finish can pass the whole table to Store in order; a kNone row
// added here would need a conversion of its own.
const TextRow kAuditRows[] = {
    QZ_TEXT_ROW(style, kWord, QZAuditInfoStruct, style),
    QZ_TEXT_ROW(formName, kName, QZAuditInfoStruct, formName),
    QZ_TEXT_ROW(auditMask, kWord, QZAuditInfoStruct, auditOnlyChangedFields),
    QZ_KEYWORD_ROW(enabled, ENUM_BOOLEAN, QZAuditInfoStruct, enable),
};
constexpr size_t kAuditRowCount = sizeof(kAuditRows) / sizeof(kAuditRows[0]);

class QZXMLAuditInfoHandler : public QZXMLSettingsReader<QZAuditInfoStruct> {
 public:
  explicit QZXMLAuditInfoHandler(QZXMLHandlerInfo *info)
      : QZXMLSettingsReader(info, QZTAG_audit, kAuditRows, kAuditRowCount) {}

 protected:
  void Finish() override {
    for (size_t row = 0; row < kAuditRowCount; ++row) slots.Store(static_cast<int>(row), target, Where());
  }
};

using R = QZXMLObjectRecord;
// The member paths start at the whole object record, not at the schema inside it. Elements with a
// structure of their own have no row and are taken by StartChild.
const TextRow kFormRows[] = {
    QZ_TEXT_ROW(formName, kName, R, schema.head.name),
    QZ_TEXT_ROW(owner, kName, R, schema.head.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, schema.head.lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, schema.head.timestamp),
    QZ_TEXT_ROW(helpText, kText, R, schema.head.helpText),
    QZ_TEXT_ROW(defaultVUI, kName, R, schema.defaultVui),
    QZ_TEXT_ROW(nextFieldID, kUInt, R, schema.nextFieldId),
    QZ_TEXT_ROW(coreVersion, kUInt, R, schema.coreVersion),
    QZ_TEXT_ROW(upgradeVersion, kWord, R, schema.upgradeVersion),
};
constexpr size_t kFormRowCount = sizeof(kFormRows) / sizeof(kFormRows[0]);
static_assert(kFormRowCount == 9, "nine text elements of a form");

class QZXMLFormHandler : public QZXMLTopLevelReader {
 public:
  // docVersion has no row in the table; its offset, counted from the start of the record, is
  // passed to the base separately.
  explicit QZXMLFormHandler(QZXMLHandlerInfo *info)
      : QZXMLTopLevelReader(info, QZXML_KIND_FORM, QZTAG_form, kFormRows, kFormRowCount, 0,
                            static_cast<long>(offsetof(R, schema.head.docVersion))),
        properties(info),
        history(info),
        compound(info),
        listFields(info),
        sortList(info),
        indexList(info),
        archive(info),
        audit(info),
        permissions(info),
        subAdmins(info),
        views(info),
        fields(info) {}

 protected:
  // Picks the child reader and the part of the schema it fills. Readers such as those for
  // properties and permissions zero their target in Init, so the old contents are freed first;
  // otherwise a repeated viewPermissionList would leak the first one. False means that the tag has
  // no child reader here.
  bool StartChild(int tag) override {
    QZXMLSchema &s = target->schema;
    switch (tag) {
      // No free is needed here, because Init of the history reader releases the old text itself.
      case QZTAG_changeHistory: Start(history, &s.head.changeDiary); break;
      case QZTAG_objectProperties:
        FreeQZPropList(&s.head.objPropList, 0);
        Start(properties, &s.head.objPropList);
        break;
      case QZTAG_compoundForm:
        FreeQZCompoundSchema(&s.compoundSchema, 0);
        Start(compound, &s.compoundSchema);
        break;
      case QZTAG_resultListFields:
        FreeQZEntryListFieldList(&s.listFields, 0);
        Start(listFields, &s.listFields);
        break;
      case QZTAG_sortList:
        FreeQZSortList(&s.sortList, 0);
        Start(sortList, &s.sortList);
        break;
      case QZTAG_formIndexList:
        FreeQZIndexList(&s.indexList, 0);
        Start(indexList, &s.indexList);
        break;
      // Archive and audit are not freed either: LinkSettings reuses settings that are already
      // linked.
      case QZTAG_archive: Start(archive, &s.archiveInfo); break;
      case QZTAG_audit: Start(audit, &s.auditInfo); break;
      case QZTAG_viewPermissionList:
        FreeQZPermissionList(&s.permissions, 0);
        Start(permissions, &s.permissions);
        break;
      case QZTAG_subAdminAccessList:
        FreeQZInternalIdList(&s.subAdmins, 0);
        Start(subAdmins, &s.subAdmins);
        break;
      case QZTAG_views:
        FreeQZVuiInfoList(&s.vuiList, 0);
        Start(views, &s.vuiList);
        break;
      case QZTAG_fields:
        FreeQZFieldInfoList(&s.fieldList, 0);
        Start(fields, &s.fieldList);
        break;
      default: return false;
    }
    return true;
  }

 private:
  // Init has to precede StartReader, since the child writes through its target as soon as it
  // receives elements.
  template <typename Reader, typename Member>
  void Start(Reader &reader, Member *member) {
    reader.Init(member);
    StartReader(&reader);
  }

  // The child readers are members, so the addresses handed to StartReader stay valid as long as
  // the form reader lives, and one instance serves repeated elements.
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
  QZXMLCompoundFormHandler compound;
  QZXMLResultListFieldsHandler listFields;
  QZXMLSortListHandler sortList;
  QZXMLIndexListHandler indexList;
  QZXMLArchiveInfoHandler archive;
  QZXMLAuditInfoHandler audit;
  QZXMLPermListHandler permissions;
  QZXMLInternalIDListHandler subAdmins;
  QZXMLViewListHandler views;
  QZXMLFieldListHandler fields;
};

}  // namespace

// The caller owns the new reader. The second argument is ignored.
QZXMLObjectReader *MakeFormReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLFormHandler(info);
}
