/*
 * The parse field list of a form: view choice by label, labels per view,
 * enumeration items by list style, the one-by-one fall-back when the
 * multiple-field read is incomplete, and the failures. The field and view
 * calls are faked here from a small in-memory form.
 */
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_qualparse.h"
#include "qzapi_status.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"

namespace {

// One field as the fakes report it. FillDisplay and FillLimit turn it into the API structs, for
// the single and the multiple read alike, so both ways of loading see the same data.
struct FakeField {
  QZInternalId id;
  QZULong32 dataType;
  std::string name;
  std::string commonLabel; /* empty: no label property */
  // Labels by view id, for views that differ from the common label.
  std::map<QZInternalId, std::string> viewLabels;
  QZULong32 listStyle; /* for selection fields */
  // Name and number of the items. The regular style hands out the names alone, so the numbers
  // given for it have no effect.
  std::vector<std::pair<std::string, QZULong32>> items;
};

// A view as QZGetVUI reports it: the label goes into property 20 and the default mark into
// property 161.
struct FakeView {
  QZInternalId id;
  std::string label;
  bool isDefault;
};

// The form behind all the faked calls. It is global because the calls have fixed signatures and no
// room for test data; SetUp replaces it before each test of the fixture.
struct FakeForm {
  std::vector<FakeField> fields;
  std::vector<FakeView> views;
  // Makes the multiple read report its first field as missing, which forces the one-by-one reads.
  bool multipleMissesOne = false;
  bool viewFails = false;
  QZInternalId failingField = 0; /* QZGetField answers an error for it */
  // Names of the calls in the order they came in, for checks on the first and last one.
  // QZGetListVUI does not add itself.
  std::vector<std::string> calls;
} gForm;

// A malloc copy, so that the text can be freed together with the struct that holds it.
char *Dup(const std::string &s) { return strdup(s.c_str()); }

void SetCharProp(QZPropStruct *prop, QZULong32 number, const std::string &text) {
  prop->prop = number;
  prop->value.dataType = QZ_DATA_TYPE_CHAR;
  prop->value.u.charVal = Dup(text);
}

// Writes the label properties of a field: one common property if it has a common label, and one
// display instance for each view with its own label.
void FillDisplay(const FakeField &f, QZDisplayInstanceList *dil) {
  // The target starts zeroed, so a field without labels reports empty lists and null pointers.
  std::memset(dil, 0, sizeof *dil);
  if (!f.commonLabel.empty()) {
    dil->commonProps.numItems = 1;
    dil->commonProps.propList = static_cast<QZPropStruct *>(calloc(1, sizeof(QZPropStruct)));
    SetCharProp(&dil->commonProps.propList[0], 20, f.commonLabel);
  }
  dil->numItems = static_cast<QZULong32>(f.viewLabels.size());
  // The spare element avoids a request for zero bytes when no view has its own label.
  dil->dInstanceList = static_cast<QZDisplayInstanceStruct *>(calloc(f.viewLabels.size() + 1, sizeof(QZDisplayInstanceStruct)));
  size_t i = 0;
  for (const auto &v : f.viewLabels) {
    dil->dInstanceList[i].vui = v.first;
    dil->dInstanceList[i].props.numItems = 1;
    dil->dInstanceList[i].props.propList = static_cast<QZPropStruct *>(calloc(1, sizeof(QZPropStruct)));
    SetCharProp(&dil->dInstanceList[i].props.propList[0], 20, v.second);
    ++i;
  }
}

// Selection fields get their items in the form their list style prescribes; other types keep a
// zeroed limit.
void FillLimit(const FakeField &f, QZFieldLimitStruct *limit) {
  std::memset(limit, 0, sizeof *limit);
  if (f.dataType != QZ_DATA_TYPE_ENUM) return;
  limit->dataType = QZ_DATA_TYPE_ENUM;
  limit->u.enumLimits.listStyle = f.listStyle;
  // The regular style has no numbers. The reader counts positions, so New becomes 0 and Assigned
  // becomes 1.
  if (f.listStyle == QZ_ENUM_STYLE_REGULAR) {
    QZNameList &names = limit->u.enumLimits.u.regularList;
    names.numItems = static_cast<QZULong32>(f.items.size());
    names.nameList = static_cast<QZNameType *>(calloc(f.items.size() + 1, sizeof(QZNameType)));
    for (size_t i = 0; i < f.items.size(); ++i) std::snprintf(names.nameList[i], sizeof(QZNameType), "%s", f.items[i].first.c_str());
  } else if (f.listStyle == QZ_ENUM_STYLE_CUSTOM) {
    QZEnumItemList &items = limit->u.enumLimits.u.customList;
    items.numItems = static_cast<QZULong32>(f.items.size());
    items.enumItemList = static_cast<QZEnumItemStruct *>(calloc(f.items.size() + 1, sizeof(QZEnumItemStruct)));
    for (size_t i = 0; i < f.items.size(); ++i) {
      // The custom style carries a number next to each name, which has to be kept: Low is 10 and
      // not 0. A query style field falls through both branches and reports its style without
      // items.
      std::snprintf(items.enumItemList[i].itemName, sizeof(QZNameType), "%s", f.items[i].first.c_str());
      items.enumItemList[i].itemNumber = f.items[i].second;
    }
  }
}

// Builds an id list on the heap, in the given order; the receiver releases it.
QZInternalIdList Ids(const std::vector<QZInternalId> &ids) {
  QZInternalIdList list{static_cast<QZULong32>(ids.size()), nullptr};
  list.internalIdList = static_cast<QZInternalId *>(calloc(ids.size() + 1, sizeof(QZInternalId)));
  for (size_t i = 0; i < ids.size(); ++i) list.internalIdList[i] = ids[i];
  return list;
}

}  // namespace

/* ---- the faked API calls ---- */

int QZGetListField(QZControlStruct *, const char *, QZULong32 fieldType, QZTimestamp, QZInternalIdList *idList,
                   QZStatusList *) {
  // The field type goes into the log, so a test can check which types were asked for. These
  // functions lie outside the unnamed namespace because the code under test has to link against
  // them.
  gForm.calls.push_back("listfield" + std::to_string(fieldType));
  std::vector<QZInternalId> ids;
  for (const auto &f : gForm.fields) ids.push_back(f.id);
  *idList = Ids(ids);
  return 0;
}

// The views are listed in the order of the form, so which one counts as the first depends on
// SetUp.
int QZGetListVUI(QZControlStruct *, const char *, QZTimestamp, QZInternalIdList *idList, QZStatusList *) {
  std::vector<QZInternalId> ids;
  for (const auto &v : gForm.views) ids.push_back(v.id);
  *idList = Ids(ids);
  return 0;
}

int QZGetVUI(QZControlStruct *, const char *, QZInternalId vuiId, char *, char *, QZULong32 *, QZPropList *props,
             char **, QZTimestamp *, char *, char *, char **, QZStatusList *status) {
  gForm.calls.push_back("vui" + std::to_string(vuiId));
  // The message is added to the caller's status list, and its return value becomes the result of
  // the call.
  if (gForm.viewFails) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 91, nullptr);
  for (const auto &v : gForm.views) {
    // An unknown id leaves the properties untouched and still returns 0.
    if (v.id != vuiId) continue;
    props->numItems = 2;
    props->propList = static_cast<QZPropStruct *>(calloc(2, sizeof(QZPropStruct)));
    SetCharProp(&props->propList[0], 20, v.label);
    props->propList[1].prop = 161;
    props->propList[1].value.dataType = QZ_DATA_TYPE_ENUM;
    props->propList[1].value.u.enumVal = v.isDefault ? 1 : 0;
  }
  return 0;
}

int QZGetField(QZControlStruct *, const char *, QZInternalId fieldId, char *fieldName, QZFieldMappingStruct *,
               QZULong32 *dataType, QZULong32 *, QZULong32 *, QZULong32 *, QZValueStruct *, QZPermissionList *,
               QZFieldLimitStruct *limit, QZDisplayInstanceList *dil, char **, QZTimestamp *, char *, char *,
               char **, QZStatusList *status) {
  gForm.calls.push_back("field" + std::to_string(fieldId));
  // Checked before the search, so a field that exists can be made to fail.
  if (fieldId == gForm.failingField) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 8804, nullptr);
  for (const auto &f : gForm.fields) {
    if (f.id != fieldId) continue;
    std::snprintf(fieldName, sizeof(QZNameType), "%s", f.name.c_str());
    *dataType = f.dataType;
    FillLimit(f, limit);
    FillDisplay(f, dil);
    return 0;
  }
  // An unknown id gives the same message as the failing field.
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 8804, nullptr);
}

int QZGetMultipleFields(QZControlStruct *, const char *, const QZInternalIdList *ids, QZBooleanList *exist,
                        QZInternalIdList *, QZNameList *names, QZFieldMappingList *, QZUnsignedIntList *dataTypes,
                        QZUnsignedIntList *, QZUnsignedIntList *, QZUnsignedIntList *, QZValueList *,
                        QZPermissionListList *, QZFieldLimitList *limits, QZDisplayInstanceListList *dils,
                        QZTextStringList *, QZTimestampList *, QZAccessNameList *, QZAccessNameList *,
                        QZTextStringList *, QZStatusList *) {
  gForm.calls.push_back("multiple");
  // The arrays below are sized by the number of ids asked for, and the caller releases them. Lists
  // without a parameter name stay as they were passed in.
  QZULong32 n = ids->numItems;
  exist->numItems = names->numItems = dataTypes->numItems = limits->numItems = dils->numItems = n;
  exist->booleanList = static_cast<QZBoolean *>(calloc(n, sizeof(QZBoolean)));
  names->nameList = static_cast<QZNameType *>(calloc(n, sizeof(QZNameType)));
  dataTypes->unsignedIntList = static_cast<QZULong32 *>(calloc(n, sizeof(QZULong32)));
  limits->fieldLimitList = static_cast<QZFieldLimitStruct *>(calloc(n, sizeof(QZFieldLimitStruct)));
  dils->displayInstanceListList = static_cast<QZDisplayInstanceList *>(calloc(n, sizeof(QZDisplayInstanceList)));
  for (QZULong32 i = 0; i < n; ++i) {
    // Fields are taken by position, not by id. This works as long as the ids are requested in the
    // order QZGetListField returned them and there are no more of them than fields.
    const FakeField &f = gForm.fields[i];
    // The missing field still gets its name, type and limits; the flag alone says that it must not
    // be used.
    exist->booleanList[i] = !(gForm.multipleMissesOne && i == 0);
    std::snprintf(names->nameList[i], sizeof(QZNameType), "%s", f.name.c_str());
    dataTypes->unsignedIntList[i] = f.dataType;
    FillLimit(f, &limits->fieldLimitList[i]);
    FillDisplay(f, &dils->displayInstanceListList[i]);
  }
  return 0;
}

namespace {

class FieldList : public qztest::SessionFixture {
 protected:
  void SetUp() override {
    qztest::SessionFixture::SetUp();
    // Resets the switches and the call log along with the form, so nothing of an earlier test
    // remains.
    gForm = FakeForm();
    // The default view is the second, so falling back to the default can be told from falling back
    // to the first.
    gForm.views = {{501, "Main", false}, {502, "Admin", true}, {503, "Other", false}};
    // Between them the fields cover a label for one view, no label at all, and the regular, custom
    // and query styles.
    gForm.fields = {
        {7, QZ_DATA_TYPE_ENUM, "Status", "Status", {{502, "Admin Status"}}, QZ_ENUM_STYLE_REGULAR,
         {{"New", 0}, {"Assigned", 0}}},
        {8, QZ_DATA_TYPE_CHAR, "Short_Description", "", {}, 0, {}},
        {9, QZ_DATA_TYPE_ENUM, "Priority", "Priority", {}, QZ_ENUM_STYLE_CUSTOM, {{"Low", 10}, {"High", 20}}},
        {10, QZ_DATA_TYPE_ENUM, "Queue", "Queue", {}, QZ_ENUM_STYLE_QUERY, {}},
    };
  }
  void TearDown() override {
    FreeUIFieldStructList(&list_, QZ_FALSE);
    FreeQZStatusList(&status_, QZ_FALSE);
    qztest::SessionFixture::TearDown();
  }
  // Loads the form for a view label, releasing the previous list so that a test can load
  // repeatedly. The status list is left alone; tests that expect further messages release it
  // themselves.
  int Load(const char *vuiLabel) {
    // Cleared, so the view label found afterwards comes from this call.
    std::memset(chosen_, 0, sizeof chosen_);
    FreeUIFieldStructList(&list_, QZ_FALSE);
    return QZLoadFieldListForParse(&control_, "Form1", vuiLabel, chosen_, &list_, &status_);
  }
  // Walks the linked items of a field and joins them in order, each followed by a blank. A field
  // without items gives an empty text.
  std::string Items(QZULong32 index) {
    std::string out;
    for (const UIEnumItem *i = list_.fieldList[index].enumItems; i != nullptr; i = i->next) {
      out += std::string(i->name) + "=" + std::to_string(i->value) + " ";
    }
    return out;
  }
  UIFieldStructList list_{};
  QZStatusList status_{};
  char chosen_[256];
};

TEST_F(FieldList, ChosenViewGivesLabelsAndItems) {
  ASSERT_EQ(Load("Admin"), 0);
  EXPECT_STREQ(chosen_, "Admin");
  ASSERT_EQ(list_.numItems, 4u);
  EXPECT_EQ(list_.fieldList[0].fieldId, 7u);
  // View 502 has its own label for field 7, which wins over the common label Status.
  EXPECT_STREQ(list_.fieldList[0].label, "Admin Status");
  // This field has no label property, so its name takes the place.
  EXPECT_STREQ(list_.fieldList[1].label, "Short_Description");
  EXPECT_EQ(list_.fieldList[1].dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
  EXPECT_EQ(Items(0), "New=0 Assigned=1 ");
  EXPECT_EQ(Items(2), "Low=10 High=20 ");
  // Items of a query style field are not known from its definition, so the list stays empty.
  EXPECT_EQ(Items(3), "");
  // The display instances move into the result as well, here the one for view 502.
  EXPECT_EQ(list_.fieldList[0].displayInstanceList.numItems, 1u);
  EXPECT_EQ(gForm.calls.front(), "listfield1");
}

TEST_F(FieldList, UnknownViewLabelFallsBackToTheDefaultView) {
  // No view is called Nope, so the default view supplies both the chosen label and the field
  // labels.
  ASSERT_EQ(Load("Nope"), 0);
  EXPECT_STREQ(chosen_, "Admin");
  EXPECT_STREQ(list_.fieldList[0].label, "Admin Status");
  // An empty label is not treated as unknown: nothing is reported as chosen, and the default view
  // 502 is not used, or the label would be Admin Status.
  ASSERT_EQ(Load(""), 0);
  EXPECT_STREQ(chosen_, "");
  EXPECT_STREQ(list_.fieldList[0].label, "Status"); /* the first view has no own label */
}

TEST_F(FieldList, IncompleteMultipleReadFetchesEachField) {
  gForm.multipleMissesOne = true;
  ASSERT_EQ(Load("Main"), 0);
  EXPECT_STREQ(chosen_, "Main");
  ASSERT_EQ(list_.numItems, 4u);
  // View 501 has no label of its own for field 7, so the common one is used.
  EXPECT_STREQ(list_.fieldList[0].label, "Status");
  EXPECT_EQ(Items(2), "Low=10 High=20 ");
  // The last call reads the last field by itself, which shows that the loader went through the
  // fields one by one after the multiple read.
  EXPECT_EQ(gForm.calls.back(), "field10");
}

TEST_F(FieldList, FailuresAreReported) {
  gForm.viewFails = true;
  EXPECT_EQ(Load("Admin"), 2);
  // Two messages arrive: 154 stands in front of the 91 that the view call reported.
  EXPECT_EQ(qztest::Describe(status_), "2:154 2:91");
  EXPECT_EQ(list_.numItems, 0u);
  // The messages of the first failure would otherwise appear in the next description.
  FreeQZStatusList(&status_, QZ_FALSE);
  gForm.viewFails = false;
  // Needed together with failingField, because the multiple read ignores that setting; just the
  // single reads can fail on it.
  gForm.multipleMissesOne = true;
  gForm.failingField = 9;
  EXPECT_EQ(Load("Admin"), 2);
  EXPECT_EQ(qztest::Describe(status_), "2:8804");
  // Fields 7 and 8 had been read before 9 failed, yet the caller gets no partial list.
  EXPECT_EQ(list_.numItems, 0u);
  EXPECT_EQ(list_.fieldList, nullptr);
}

TEST_F(FieldList, MemoryFailuresReleaseEverything) {
  // Lets the first allocation fail, then the second, and so on. The loop ends with the first round
  // in which the load succeeds, since by then n lies beyond the allocations it makes.
  for (long n = 1;; ++n) {
    // Each round must start without messages, or the description would show those of earlier
    // rounds.
    FreeQZStatusList(&status_, QZ_FALSE);
    qz::SetAllocFailAt(n);
    int rc = Load("Admin");
    // Switched off before the checks, so that they and the clean-up run with working memory.
    qz::SetAllocFailAt(0);
    if (rc == 0) break;
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(qztest::Describe(status_), "2:154") << n;
    // Load releases the old list but a failed load must leave none, whichever allocation was hit.
    EXPECT_EQ(list_.numItems, 0u);
  }
}

/* Releasing without the block leaves an empty list that can be released
 * (or filled) again; with the block, a fresh list goes whole (the leak check
 * sees anything left behind); a null list is ignored. */
TEST_F(FieldList, ReleasesAFreshOrNullList) {
  ASSERT_EQ(Load("Admin"), 0);
  ASSERT_GT(list_.numItems, 0u);
  FreeUIFieldStructList(&list_, QZ_FALSE);
  EXPECT_EQ(list_.numItems, 0u);
  EXPECT_EQ(list_.fieldList, nullptr);
  // The first release reset count and pointer, so a second one finds nothing to free twice.
  FreeUIFieldStructList(&list_, QZ_FALSE);
  EXPECT_EQ(list_.numItems, 0u);
  EXPECT_EQ(list_.fieldList, nullptr);
  FreeUIFieldStructList(nullptr, QZ_TRUE);
  FreeUIFieldStructList(nullptr, QZ_FALSE);
  // This list comes from the heap and not from the fixture, because QZ_TRUE also frees the struct
  // itself. The pointer must not be used afterwards.
  auto *list = static_cast<UIFieldStructList *>(calloc(1, sizeof(UIFieldStructList)));
  FreeUIFieldStructList(list, QZ_TRUE);
}

}  // namespace
