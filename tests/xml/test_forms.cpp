/*
 * Form definitions written whole: every compound kind, indexes, archive
 * and audit settings (golden file), the archive targets and audit mask by
 * version, refusals of what would not read back, and a form of 2,000
 * fields that xmllint accepts.
 */
#include <cstring>
#include <vector>

#include "writer/definition_builders.h"
#include "writer/form_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

/* The arguments of SetSchemaToXML, all absent until a test sets them. */
struct Form {
  // An array rather than a pointer, so a form has a name even when a test sets nothing. The
  // members below it are passed on as null until a test points them at its own data.
  char name[32] = "Ticket";
  QZCompoundSchema *compound = nullptr;
  QZPermissionList *permissions = nullptr;
  QZInternalIdList *subAdmins = nullptr;
  QZEntryListFieldList *listFields = nullptr;
  QZSortList *sortList = nullptr;
  QZIndexList *indexList = nullptr;
  QZArchiveInfoStruct *archive = nullptr;
  QZAuditInfoStruct *audit = nullptr;
  char *defaultView = nullptr;
  // Held as pointers so that a given 0 differs from no value: the whole-form test passes a
  // coreVersion of 0, while other tests leave it null.
  QZULong32 *nextFieldId = nullptr, *coreVersion = nullptr, *upgradeVersion = nullptr;
  QZFieldInfoList *fields = nullptr;
  QZVuiInfoList *views = nullptr;
  char *owner = nullptr, *lastChanged = nullptr;
  QZTimestamp *modified = nullptr;
  char *helpText = nullptr, *changeDiary = nullptr;
  QZPropList *properties = nullptr;
  QZULong32 *version = nullptr;

  // Hands the members over in the order SetSchemaToXML takes them and returns its result
  // unchanged; its messages land in written.status. With whole at 0 the output is a bare piece
  // with no root element around it, which the compound test relies on to string five of them
  // together.
  int Write(Written &written, unsigned char whole = 1) {
    return SetSchemaToXML(&written.document, whole, name, compound, permissions, subAdmins,
                          listFields, sortList, indexList, archive, audit, defaultView,
                          nextFieldId, coreVersion, upgradeVersion, fields, views, owner,
                          lastChanged, modified, helpText, changeDiary, properties, version,
                          &written.status);
  }
};

// Cuts the text after the first "?>", so the XML declaration stays out of the comparison with
// form.xml. Text without a declaration comes back complete.
std::string Body(const Written &written) {
  std::string text = written.Text();
  size_t end = text.find("?>");
  return end == std::string::npos ? text : text.substr(end + 2);
}

TEST(XmlForms, EveryCompoundKindMatchesTheGoldenFile) {
  QZCompoundSchema kinds[5];
  // Clears the bytes of u for whichever kind is chosen later, so names that are not filled in
  // below are empty strings.
  std::memset(kinds, 0, sizeof(kinds));
  // The type is the array index plus one: kinds[1] is type 2, the join, kinds[2] is type 3, the
  // view, and kinds[4] is type 5, the vendor form. Types 1 and 4 get no data of their own.
  for (QZULong32 i = 0; i < 5; ++i) kinds[i].schemaType = i + 1;
  std::strcpy(kinds[1].u.join.memberA, "Ticket");
  std::strcpy(kinds[1].u.join.memberB, "Customer");
  kinds[1].u.join.option = 1;
  kinds[1].u.join.joinQual.operation = QZ_COND_OP_FROM_FIELD;
  kinds[1].u.join.joinQual.u.fieldId = 536870913;
  std::strcpy(kinds[2].u.view.tableName, "dbo.tickets");
  std::strcpy(kinds[2].u.view.keyField, "id");
  std::strcpy(kinds[4].u.vendor.vendorName, "Vendor");
  std::strcpy(kinds[4].u.vendor.tableName, "table");
  std::string all;
  for (QZCompoundSchema &kind : kinds) {
    Form form;
    form.compound = &kind;
    Written written;
    // A new Written per kind keeps the pieces apart, so a failure names one kind; only the string
    // all gathers them, in type order, for the golden file.
    ASSERT_EQ(form.Write(written, 0), 0) << StatusText(written.status);
    EXPECT_EQ(XmllintProblems(written.Text()), "");
    // The tag check gets the piece inside a root element added here, because the piece was written
    // without one.
    EXPECT_EQ(NamesOutsideTagTable("<root>" + written.Text() + "</root>"), "");
    all += written.Text();
  }
  std::string path = kGoldenDir + "/compound_forms.xml";
  // The variable only has to exist; its value is not looked at. The golden file is then rewritten
  // just before it is read, so such a run compares the output with itself, and the changed file
  // must be judged by eye.
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, all);
  EXPECT_EQ(all, ReadFile(path));
}

TEST(XmlForms, AFormWithEveryPartWrittenWhole) {
  Form form;
  QZCompoundSchema regular{};
  regular.schemaType = 1;
  QZPermissionStruct permissions[2] = {{0, 1}, {3, 2}};
  // The count is kept by hand beside the array, here and in the lists below, and must match it.
  // The lists point into local arrays, which have to live until Write returns.
  QZPermissionList permissionList = {2, permissions};
  QZInternalId admins[1] = {7};
  QZInternalIdList adminList = {1, admins};
  QZEntryListFieldStruct columns[1] = {{1, 15, " "}};
  QZEntryListFieldList columnList = {1, columns};
  QZSortStruct sorts[1] = {{3, 2}};
  QZSortList sortList = {1, sorts};
  QZIndexStruct indexes[2];
  // Leaves the ids past numFields at 0, and the second index with an empty name and ids of 0.
  std::memset(indexes, 0, sizeof(indexes));
  indexes[0].numFields = 2;
  indexes[0].fieldIds[0] = 1;
  indexes[0].fieldIds[1] = 7;
  indexes[0].unique = 1;
  std::strcpy(indexes[0].indexName, "by status");
  indexes[1].numFields = 99;  // beyond the array: only its 16 ids
  QZIndexList indexList = {2, indexes};
  QZArchiveInfoStruct archive{};
  archive.enable = 1;
  archive.archiveType = 1;
  std::strcpy(archive.archiveDest.formName, "Ticket Archive");
  // Shift binds tighter than or, so the first member has bits 0 and 30 set, 1073741825, and the
  // third has bit 23 alone, 8388608.
  archive.archiveTime = {1 | 1 << 30, 2, 1 << 23, 30};
  archive.query.operation = QZ_COND_OP_FROM_FIELD;
  archive.query.u.fieldId = 3;
  QZAuditInfoStruct audit{};
  audit.style = 1;
  std::strcpy(audit.formName, "Ticket Audit");
  audit.auditOnlyChangedFields = 1;
  QZFieldInfoStruct fields[1];
  std::memset(fields, 0, sizeof(fields));
  fields[0].fieldId = 1;
  fields[0].dataType = QZ_DATA_TYPE_CHAR;
  std::strcpy(fields[0].fieldName, "Request ID");
  QZFieldInfoList fieldList = {1, fields};
  // A list that is given but empty, unlike the null that stands for an absent one.
  QZVuiInfoList noViews = {0, nullptr};
  QZULong32 next = 536870914, core = 0, upgrade = 1, version = 11;
  // The help text is present but empty. lastChanged, changeDiary and properties stay null, so the
  // golden file covers an empty argument as well as absent ones.
  char view[] = "Default Admin View", owner[] = "Demo", help[] = "";
  // A fixed time keeps the golden file the same from run to run.
  QZTimestamp modified = 1700000000;
  form.compound = &regular;
  form.permissions = &permissionList;
  form.subAdmins = &adminList;
  form.listFields = &columnList;
  form.sortList = &sortList;
  form.indexList = &indexList;
  form.archive = &archive;
  form.audit = &audit;
  form.defaultView = view;
  form.nextFieldId = &next;
  form.coreVersion = &core;
  form.upgradeVersion = &upgrade;
  form.fields = &fieldList;
  form.views = &noViews;
  form.owner = owner;
  form.modified = &modified;
  form.helpText = help;
  form.version = &version;
  Written written;
  ASSERT_EQ(form.Write(written), 0) << StatusText(written.status);
  std::string body = Body(written);
  std::string path = kGoldenDir + "/form.xml";
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, body);
  EXPECT_EQ(body, ReadFile(path));
  EXPECT_EQ(XmllintProblems(written.Text()), "");
  EXPECT_EQ(NamesOutsideTagTable(written.Text()), "");
}

TEST(XmlForms, ArchiveTargetsAndTheAuditMaskByVersion) {
  // The two flags serve twice: they choose which target is filled in and say which element must
  // then appear in the output.
  struct Case {
    QZULong32 type;
    bool formName, fileName;
  };
  char path[] = "/var/archive";
  // Type 1 names a form, 4 and 8 name a file, and 0 and 2 have no target element.
  for (const Case &c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, false},
                        Case{4, false, true}, Case{8, false, true}}) {
    QZArchiveInfoStruct archive{};
    archive.archiveType = c.type;
    // No case sets both flags, so at most one member of archiveDest is filled.
    if (c.fileName) archive.archiveDest.dirPath = path;
    if (c.formName) std::strcpy(archive.archiveDest.formName, "Target");
    std::strcpy(archive.archiveFrom, "Source");
    // A fresh document per case; otherwise an element left by an earlier type could satisfy the
    // searches below.
    Dom dom;
    ASSERT_EQ(CreateArchiveInfoNode(*dom.document, *dom.root, &archive), 0) << c.type;
    std::string printed = dom.Print();
    EXPECT_EQ(printed.find("<formName>") != std::string::npos, c.formName) << c.type;
    EXPECT_EQ(printed.find("<fileName>") != std::string::npos, c.fileName) << c.type;
    // The time and the source form are written whatever the type, even for type 0 and for a time
    // that is all zeros.
    EXPECT_NE(printed.find("<minute>0</minute>"), std::string::npos) << c.type;
    EXPECT_NE(printed.find("<fromForm>Source</fromForm>"), std::string::npos) << c.type;
  }
  // A form name and a path cannot share the one target.
  QZArchiveInfoStruct both{};
  both.archiveType = 1 | 4;
  Dom dom;
  // The node builder returns the message number itself. Through SetSchemaToXML the same kind of
  // refusal gives 2, with the number in the status list, as the next test checks.
  EXPECT_EQ(CreateArchiveInfoNode(*dom.document, *dom.root, &both), 8943);
  // The audit mask from version 11 on.
  QZAuditInfoStruct audit{};
  audit.style = 1;
  for (QZULong32 version : {10u, 11u}) {
    Dom audited;
    // Version 10 must succeed too: the mask is left out without an error.
    ASSERT_EQ(CreateAuditInfoNode(*audited.document, *audited.root, &audit, version), 0);
    EXPECT_EQ(audited.Print().find("<auditMask>") != std::string::npos, version > 10);
  }
}

TEST(XmlForms, WhatWouldNotReadBackIsRefusedAndNothingDelivered) {
  // Type 0 is written without "compoundForm" (a form of no kind reads back
  // so); a type past the five kinds has no form.
  QZCompoundSchema unknown{}, badJoin{};
  unknown.schemaType = 6;
  // The kind itself is valid; only the join option is refused. Option 1 is accepted in the golden
  // test above.
  badJoin.schemaType = 2;
  badJoin.u.join.option = 2;
  QZSortStruct sort = {1, 0};
  QZSortList sortList = {1, &sort};
  QZArchiveInfoStruct archive{};
  archive.archiveType = 1 | 8;
  QZFieldInfoStruct field{};
  field.dataType = 9;
  QZFieldInfoList fields = {1, &field};
  QZVuiInfoStruct view{};
  view.vuiType = 7;
  QZVuiInfoList views = {1, &view};
  struct Case {
    const char *what;
    int message;
    // The lambdas capture nothing, so they convert to this plain function pointer. Each casts data
    // back to the type it expects, and the compiler cannot check that the pointer in the same row
    // has that type.
    void (*set)(Form &, void *);
    void *data;
  };
  const Case kCases[] = {
      {"form type 6", 8943, [](Form &f, void *p) { f.compound = static_cast<QZCompoundSchema *>(p); }, &unknown},
      {"join option 2", 8943, [](Form &f, void *p) { f.compound = static_cast<QZCompoundSchema *>(p); }, &badJoin},
      {"sort order 0", 8943, [](Form &f, void *p) { f.sortList = static_cast<QZSortList *>(p); }, &sortList},
      {"archive to both", 8943, [](Form &f, void *p) { f.archive = static_cast<QZArchiveInfoStruct *>(p); }, &archive},
      {"field of type 9", 110, [](Form &f, void *p) { f.fields = static_cast<QZFieldInfoList *>(p); }, &fields},
      {"view kind 7", 8943, [](Form &f, void *p) { f.views = static_cast<QZVuiInfoList *>(p); }, &views},
  };
  for (const Case &c : kCases) {
    // A new form per case holds just the one bad part, so the message can only come from that
    // part.
    Form form;
    c.set(form, c.data);
    Written written;
    EXPECT_EQ(form.Write(written), 2) << c.what;
    EXPECT_EQ(FirstNumber(written.status), c.message) << c.what;
    // A refusal must leave no partial document behind, even where other parts of the form were
    // fine.
    EXPECT_EQ(written.Text(), "") << c.what;
  }
}

TEST(XmlForms, TwoThousandFieldsPassXmllint) {
  std::vector<QZFieldInfoStruct> fields(2000);
  std::vector<std::string> names;
  for (size_t i = 0; i < fields.size(); ++i) {
    QZFieldInfoStruct &f = fields[i];
    std::memset(&f, 0, sizeof(f));
    f.fieldId = static_cast<QZInternalId>(536870913 + i);
    // The types take turns: field 0 is character, 1 integer, 2 real, 3 character again. That makes
    // 667 character, 667 integer and 666 real fields.
    f.dataType = i % 3 == 0 ? QZ_DATA_TYPE_CHAR : i % 3 == 1 ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_REAL;
    f.limit.dataType = f.dataType;
    // Set for every field first; the two lines below then put in the limits of character and
    // integer fields, so they must stay after this one.
    f.limit.u.realLimits = {0.5, 99.25, 2};
    if (f.dataType == QZ_DATA_TYPE_CHAR) f.limit.u.charLimits = {255, 1, 1, "", nullptr, 0, 0, 0};
    if (f.dataType == QZ_DATA_TYPE_INTEGER) f.limit.u.intLimits = {0, 1000};
    f.option = 2;
    f.createMode = 1;
    // The ampersand and angle brackets would break the document if written unescaped, so xmllint
    // also tests the escaping. The longest name, "Field & <1999>", has 14 characters.
    std::snprintf(f.fieldName, sizeof(f.fieldName), "Field & <%zu>", i);
  }
  QZFieldInfoList list = {static_cast<QZULong32>(fields.size()), fields.data()};
  Form form;
  form.fields = &list;
  Written written;
  ASSERT_EQ(form.Write(written), 0) << StatusText(written.status);
  std::string text = written.Text();
  EXPECT_EQ(XmllintProblems(text), "");
  size_t count = 0;
  // The space after the tag name keeps longer names that begin the same way out of the count.
  // Searching on from at + 1 moves past the current hit.
  for (size_t at = text.find("<definition "); at != std::string::npos;
       at = text.find("<definition ", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, fields.size());
}

}  // namespace
