/*
 * A host whose replies reuse what it was sent: the request's lists, places
 * inside them and the caller's texts, in results and in status entries.
 * Whatever the caller receives is its own to release (a copy where the
 * host handed back the request's), the caller's texts stay as they were,
 * and the library releases nothing of the request's (the sanitizer build
 * fails on a bad or double free, or on a read of a freed block).
 */
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "host_records.h"
#include "plugin/plugin_fixture.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_names.h"

namespace {

using fakehost::detail::Dup;
using fakehost::detail::FillControl;

/* The caller's texts and lists, in the caller's storage. */
char form[] = "Form name";
// Sent as the value of the one-item list in both QZIServiceEntry rows, and compared with its
// literal again after each run.
char inputText[] = "input text";
char command[] = "run this";
// Three ids, so the host can answer from the second on: GetMultipleFieldsReusing hands back {2,
// 3}, and its row compares the received array with ids + 1.
QZInternalId ids[] = {1, 2, 3};
QZNameType names[2] = {"First", "Second"};

/* One status entry whose appended text is `appended` (the request's). */
void StatusNaming(QzStatusList6 *status, char *appended) {
  // The entry mixes two kinds of memory. The array is a calloc block made here, while the appended
  // text is stored as the bare pointer into the request, so releasing one must not release the
  // other.
  status->QzStatusList6_len = 1;
  status->QzStatusList6_val = static_cast<QzStatusStruct6 *>(calloc(1, sizeof(QzStatusStruct6)));
  status->QzStatusList6_val[0] = {1, 52, Dup("host message"), appended};
}

// Builds a calloc array of character values around the given pointers without copying the texts,
// which is how a reply comes to point into the request. The caller of this helper must put the
// matching count into the list. Ids count up from 536870913, so two texts get 536870913 and
// 536870914.
QzFieldValueStruct *CharValues(std::initializer_list<char *> texts) {
  auto *items = static_cast<QzFieldValueStruct *>(calloc(texts.size(), sizeof(QzFieldValueStruct)));
  uint32_t i = 0;
  for (char *t : texts) {
    items[i].fieldId = 536870913 + i;
    items[i].value.dataType = QZ_DATA_TYPE_CHAR;
    items[i].value.QzValueStruct_u.charVal = t;
    ++i;
  }
  return items;
}

// A list of n zeroed flags in a block of the host's, nothing of the request's. The rows that use
// it pass a place for it in both passes and release it before they look at `places`.
QzBooleanList HostBooleans(uint32_t n) {
  return {n, static_cast<QzBoolean *>(calloc(n, sizeof(QzBoolean)))};
}

// Points at one request text three times: the whole form name, its tail, and the status entry. A
// routine's 1 is not what the caller gets: the rows without a status entry expect 0 although their
// routines return 1 as well.
int GetEntryReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetEntry12In *>(request);
  auto *out = static_cast<QzGetEntry12Out *>(reply);
  FillControl(&out->control);
  // Skips the five characters of "Form ", so the second value reads "name". That pointer is inside
  // a text and not at its start, so it could never be passed to free. The form sent must have at
  // least five characters.
  out->fieldList = {2, CharValues({in->schema, in->schema + 5})};
  StatusNaming(&out->status, in->schema);
  return 1;
}

int ServiceEntryReusingTheList(void *request, void *reply, void *) {
  auto *in = static_cast<QzServiceEntry12In *>(request);
  auto *out = static_cast<QzServiceEntry12Out *>(reply);
  FillControl(&out->control);
  // Copies the count and the pointer, not the items, so request and reply share both the array and
  // the text inside it. The row therefore checks the array's address as well as the text's.
  out->fieldList = in->fieldList;
  StatusNaming(&out->status, in->schema);
  return 1;
}

int ServiceEntryReusingAText(void *request, void *reply, void *) {
  auto *in = static_cast<QzServiceEntry12In *>(request);
  auto *out = static_cast<QzServiceEntry12Out *>(reply);
  FillControl(&out->control);
  // The array is the host's own here and just the text inside is shared, so the two need different
  // treatment. The first item is read without a look at the count: the call must send at least one
  // character value.
  out->fieldList = {1, CharValues({in->fieldList.QzFieldValueList_val[0].value.QzValueStruct_u.charVal})};
  return 1;
}

// The reply's id list is a place inside the request's array: three ids sent give a count of 3 - 1
// = 2 and an array starting at the second, so {2, 3}. At least one id must be sent for the count
// to make sense.
int GetMultipleFieldsReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetMultipleFields12In *>(request);
  auto *out = static_cast<QzGetMultipleFields14Out *>(reply);
  FillControl(&out->control);
  out->existList = HostBooleans(2);
  /* The request's ids from the second on. */
  out->fieldIdList = {in->fieldIdList.QzInternalIdList_len - 1, in->fieldIdList.QzInternalIdList_val + 1};
  return 1;
}

int GetMultipleFiltersReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzNameListAndTime12In *>(request);
  auto *out = static_cast<QzGetMultipleFilters14Out *>(reply);
  FillControl(&out->control);
  out->existList = HostBooleans(2);
  // Hands back the whole list, count and array. The names lie inside the array itself, so one
  // check of the array's address covers them too.
  out->nameList = in->nameList;
  return 1;
}

// Both texts are counted, a pointer with a length, and both lie in the form name. The row compares
// them as C strings, so what the caller gets must end with a terminator.
int GetFieldReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetField12In *>(request);
  auto *out = static_cast<QzGetField14Out *>(reply);
  FillControl(&out->control);
  out->helpText_val = in->schema;
  out->helpText_len = static_cast<uint32_t>(std::strlen(in->schema));
  out->changeDiary_val = in->schema + 5;
  // "Form name" has nine characters, and from the fifth on 9 - 5 = 4 are left, so the counted text
  // ends exactly where the form name does.
  out->changeDiary_len = 4;
  return 1;
}

int ExecuteProcessReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzExecuteProcess12In *>(request);
  auto *out = static_cast<QzExecuteProcess12Out *>(reply);
  FillControl(&out->control);
  // The same request text serves as the return string, eight characters for "run this", and below
  // as the status entry's appended text, so one pointer stands twice in the reply.
  out->returnString_val = in->command;
  out->returnString_len = static_cast<uint32_t>(std::strlen(in->command));
  StatusNaming(&out->status, in->command);
  return 1;
}

// This reply has no output place beside the status list, so the status entry is all that can share
// a text with the request. Its row ignores `places` and makes the same call twice.
int DeleteFilterNaming(void *request, void *reply, void *) {
  auto *in = static_cast<QzDeleteObject12In *>(request);
  auto *out = static_cast<QzStatusOnly12Out *>(reply);
  FillControl(&out->control);
  StatusNaming(&out->status, in->name);
  return 1;
}

int GetMultipleEntriesReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetMultipleEntries12In *>(request);
  auto *out = static_cast<QzGetMultipleEntries12Out *>(reply);
  FillControl(&out->control);
  out->existList = HostBooleans(1);
  auto *lists = static_cast<QzFieldValueList *>(calloc(1, sizeof(QzFieldValueList)));
  // The shared text sits two levels down, in a value of a list inside a list. Both arrays around
  // it are the host's, so the check has to reach the innermost value to find the request's
  // pointer.
  lists[0] = {1, CharValues({in->schema})};
  out->fieldList = {1, lists};
  return 1;
}

int GetListEntryReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetListEntry12In *>(request);
  auto *out = static_cast<QzGetListEntry12Out *>(reply);
  FillControl(&out->control);
  auto *entries = static_cast<QzEntryListStruct8 *>(calloc(1, sizeof(QzEntryListStruct8)));
  // The other members of the entry stay zero from calloc, so its id list is empty and the
  // description is the one text to look at.
  entries[0].shortDesc = in->schema;
  out->entryList = {1, entries};
  return 1;
}

/* The menu's help text, its change diary and a property's text: the
 * menu's name, which is the caller's. */
int GetCharMenuReusing(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetCharMenu12In *>(request);
  auto *out = static_cast<QzGetCharMenu12Out *>(reply);
  FillControl(&out->control);
  out->helpText_val = in->name;
  out->helpText_len = static_cast<uint32_t>(std::strlen(in->name));
  auto *props = static_cast<QzPropStruct *>(calloc(1, sizeof(QzPropStruct)));
  props[0].prop = 5;
  props[0].value.dataType = QZ_DATA_TYPE_CHAR;
  // This value carries no length, unlike the help text above, so it ends at the terminator of the
  // name. Five characters in, "Form name" leaves "name".
  props[0].value.QzValueStruct_u.charVal = in->name + 5;
  out->objPropList = {1, props};
  return 1;
}

/* The list record of the one-buffer reply: a place of the request's (its
 * empty sort list, a count and a pointer as the record is). */
int ListRecordOfTheRequest(void *request, void *reply, void *) {
  auto *in = static_cast<QzGetListEntry12In *>(request);
  auto *out = static_cast<QzStatusBuffer12Out *>(reply);
  FillControl(&out->control);
  // The buffer pointer is the list record itself and not a run of bytes. Here it points into the
  // request record, so neither the record nor anything it leads to is the host's to give away.
  out->outputBuf_val = reinterpret_cast<char *>(&in->sortList);
  // The row expects this 7 in `matches`, so the length member carries the number of matches for
  // this call and not the size of the buffer.
  out->outputBuf_len = 7;
  return 1;
}

/* The workflow context's records are in the API's layout. */
int WfGetEntryReusing(void *request, void *reply, void *) {
  auto *in = static_cast<qzi::WfGetEntryRequest *>(request);
  auto *out = static_cast<qzi::WfGetEntryReply *>(reply);
  auto *items = static_cast<QZFieldValueStruct *>(calloc(1, sizeof(QZFieldValueStruct)));
  items[0].fieldId = 8;
  items[0].value.dataType = QZ_DATA_TYPE_CHAR;
  // The name is const in this request record, while a value holds a plain char pointer. The cast
  // hands on the same address, which is the point of the case.
  items[0].value.u.charVal = const_cast<char *>(in->schema);
  out->fieldList = {1, items};
  // Lets StatusNaming fill the API's list through the wire type. This holds only while both lists
  // and their entries have the same layout.
  StatusNaming(reinterpret_cast<QzStatusList6 *>(&out->status), const_cast<char *>(in->schema));
  return 1;
}

/* A text the caller received: the caller's own block, holding `expected`,
 * none of the caller's texts. */
void ExpectOwnText(const char *got, const char *expected, const char *call) {
  // The assertion ends this helper alone and the row that called it goes on, but a null pointer
  // does not reach the text comparison.
  ASSERT_NE(got, nullptr) << call;
  EXPECT_STREQ(got, expected) << call;
  // Compares addresses, not characters: an equal text that is still the caller's would pass the
  // check above. form + 5 is listed because several routines hand back that inner place.
  for (const char *caller : {form, form + 5, inputText, command}) EXPECT_NE(got, caller) << call;
}

// One row ties a host routine to the call that reaches it. The loop below runs it twice, so `run`
// must release all it receives, or the second pass starts with the first one's blocks still held.
struct ReuseCase {
  const char *call;
  int slot;
  int (*routine)(void *, void *, void *);
  /* Runs the call with its output places (`withPlaces`) or without,
   * checks and releases what it received. */
  std::function<void(bool withPlaces, QZIControlStruct *, QZStatusList *)> run;
  const char *appended; /* the status entry's text, null without one */
};

class ReplyReuse : public PluginTest {};

TEST_F(ReplyReuse, WhatAHostHandsBackOfItsRequestIsTheCallersOwnCopy) {
  const ReuseCase cases[] = {
      {"QZIGetEntry", 324, &GetEntryReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueList values = {};
         // In the pass without places the host still fills the list, but the caller gives nowhere
         // to put it, so the library alone has to deal with values that belong to the request.
         EXPECT_EQ(QZIGetEntry(c, form, nullptr, nullptr, places ? &values : nullptr, s), 1);
         if (!places) return;
         ASSERT_EQ(values.numItems, 2u);
         ExpectOwnText(values.fieldValueList[0].value.u.charVal, "Form name", "QZIGetEntry");
         ExpectOwnText(values.fieldValueList[1].value.u.charVal, "name", "QZIGetEntry");
         FreeQZFieldValueList(&values, QZ_FALSE);
       },
       "Form name"},
      {"QZIServiceEntry (the request's list)", 333, &ServiceEntryReusingTheList,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueStruct field = {8, {QZ_DATA_TYPE_CHAR, {}}};
         field.value.u.charVal = inputText;
         QZFieldValueList input = {1, &field};
         QZFieldValueList values = {};
         EXPECT_EQ(QZIServiceEntry(c, form, nullptr, &input, nullptr, places ? &values : nullptr, s), 1);
         // The input item must still point at the caller's text after the call, even though the
         // reply shared its array.
         EXPECT_EQ(field.value.u.charVal, inputText);
         if (!places) return;
         ASSERT_EQ(values.numItems, 1u);
         // The text check below would not notice a shared array holding copied texts, so the
         // array's own address is compared first.
         EXPECT_NE(values.fieldValueList, &field);
         EXPECT_EQ(values.fieldValueList[0].fieldId, 8u);
         ExpectOwnText(values.fieldValueList[0].value.u.charVal, "input text", "QZIServiceEntry");
         FreeQZFieldValueList(&values, QZ_FALSE);
       },
       "Form name"},
      {"QZIServiceEntry (a text of the request's list)", 333, &ServiceEntryReusingAText,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueStruct field = {8, {QZ_DATA_TYPE_CHAR, {}}};
         field.value.u.charVal = inputText;
         QZFieldValueList input = {1, &field};
         QZFieldValueList values = {};
         EXPECT_EQ(QZIServiceEntry(c, form, nullptr, &input, nullptr, places ? &values : nullptr, s), 0);
         if (!places) return;
         ASSERT_EQ(values.numItems, 1u);
         ExpectOwnText(values.fieldValueList[0].value.u.charVal, "input text", "QZIServiceEntry");
         FreeQZFieldValueList(&values, QZ_FALSE);
       },
       nullptr},
      {"QZIGetMultipleFields", 345, &GetMultipleFieldsReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZInternalIdList wanted = {3, ids};
         QZBooleanList exist = {};
         QZInternalIdList got = {};
         EXPECT_EQ(QZIGetMultipleFields(c, form, &wanted, &exist, places ? &got : nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, s),
                   0);
         // `exist` is asked for in both passes, so its release comes before the early return.
         FreeQZBooleanList(&exist, QZ_FALSE);
         if (!places) return;
         ASSERT_EQ(got.numItems, 2u);
         EXPECT_NE(got.internalIdList, ids + 1);
         EXPECT_EQ(got.internalIdList[0], 2u);
         EXPECT_EQ(got.internalIdList[1], 3u);
         FreeQZInternalIdList(&got, QZ_FALSE);
       },
       nullptr},
      {"QZIGetMultipleFilters", 425, &GetMultipleFiltersReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZNameList wanted = {2, names};
         QZBooleanList exist = {};
         QZNameList got = {};
         EXPECT_EQ(QZIGetMultipleFilters(c, 0, &wanted, &exist, places ? &got : nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, s),
                   0);
         FreeQZBooleanList(&exist, QZ_FALSE);
         if (!places) return;
         ASSERT_EQ(got.numItems, 2u);
         EXPECT_NE(got.nameList, names);
         EXPECT_STREQ(got.nameList[1], "Second");
         FreeQZNameList(&got, QZ_FALSE);
       },
       nullptr},
      {"QZIGetField", 339, &GetFieldReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         char *help = nullptr;
         char *diary = nullptr;
         EXPECT_EQ(QZIGetField(c, form, 8, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, places ? &help : nullptr, nullptr, nullptr, nullptr,
                               places ? &diary : nullptr, s),
                   0);
         if (!places) return;
         ExpectOwnText(help, "Form name", "QZIGetField");
         ExpectOwnText(diary, "name", "QZIGetField");
         free(help);
         free(diary);
       },
       nullptr},
      {"QZIExecuteProcess", 383, &ExecuteProcessReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         char *returned = nullptr;
         int returnStatus = 0;
         EXPECT_EQ(QZIExecuteProcess(c, command, places ? &returnStatus : nullptr, places ? &returned : nullptr, s),
                   1);
         if (!places) return;
         ExpectOwnText(returned, "run this", "QZIExecuteProcess");
         free(returned);
       },
       "run this"},
      {"QZIGetListEntryWithFields", 399, &ListRecordOfTheRequest,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         // The count starts at 9 so that the 0 expected below can only come from the call. The
         // host hands back the request's sort list, which is empty since the call passes none.
         QZEntryListFieldValueList list = {9, nullptr};
         QZULong32 matches = 0;
         EXPECT_EQ(QZIGetListEntryWithFields(c, form, nullptr, nullptr, nullptr, 0, 10, 0, places ? &list : nullptr,
                                             &matches, s),
                   0);
         EXPECT_EQ(matches, 7u);
         if (!places) return;
         EXPECT_EQ(list.numItems, 0u);
         EXPECT_EQ(list.entryListFieldValueList, nullptr);
       },
       nullptr},
      {"QZIGetMultipleEntries", 326, &GetMultipleEntriesReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         QZEntryIdType id = "000000000000001";
         QZEntryIdList one = {1, &id};
         QZEntryIdListList ids = {1, &one};
         QZBooleanList exist = {};
         QZFieldValueListList values = {};
         EXPECT_EQ(QZIGetMultipleEntries(c, form, &ids, nullptr, &exist, places ? &values : nullptr, s), 0);
         FreeQZBooleanList(&exist, QZ_FALSE);
         if (!places) return;
         ASSERT_EQ(values.numItems, 1u);
         ASSERT_EQ(values.fieldValueListList[0].numItems, 1u);
         ExpectOwnText(values.fieldValueListList[0].fieldValueList[0].value.u.charVal, "Form name",
                       "QZIGetMultipleEntries");
         FreeQZFieldValueListList(&values, QZ_FALSE);
       },
       nullptr},
      {"QZIGetListEntry", 331, &GetListEntryReusing,
       [](bool, QZIControlStruct *c, QZStatusList *s) {
         // This row asks for the list in both passes, so it has no branch for a call without a
         // place.
         QZEntryListList entries = {};
         EXPECT_EQ(QZIGetListEntry(c, form, nullptr, nullptr, nullptr, 0, 10, 0, &entries, nullptr, s), 0);
         ASSERT_EQ(entries.numItems, 1u);
         ExpectOwnText(entries.entryListList[0].shortDesc, "Form name", "QZIGetListEntry");
         FreeQZEntryListList(&entries, QZ_FALSE);
       },
       nullptr},
      {"QZIGetCharMenu", 346, &GetCharMenuReusing,
       [](bool places, QZIControlStruct *c, QZStatusList *s) {
         char *help = nullptr;
         QZPropList props = {};
         EXPECT_EQ(QZIGetCharMenu(c, form, nullptr, nullptr, places ? &help : nullptr, nullptr, nullptr, nullptr,
                                  nullptr, places ? &props : nullptr, s),
                   0);
         if (!places) return;
         ExpectOwnText(help, "Form name", "QZIGetCharMenu");
         ASSERT_EQ(props.numItems, 1u);
         ExpectOwnText(props.propList[0].value.u.charVal, "name", "QZIGetCharMenu");
         free(help);
         FreeQZPropList(&props, QZ_FALSE);
       },
       nullptr},
      {"QZIWfGetEntry", 491, &WfGetEntryReusing,
       [](bool places, QZIControlStruct *, QZStatusList *s) {
         QZFieldValueList values = {};
         EXPECT_EQ(QZIWfGetEntry(form, nullptr, nullptr, places ? &values : nullptr, s), 1);
         if (!places) return;
         ASSERT_EQ(values.numItems, 1u);
         ExpectOwnText(values.fieldValueList[0].value.u.charVal, "Form name", "QZIWfGetEntry");
         FreeQZFieldValueList(&values, QZ_FALSE);
       },
       "Form name"},
      {"QZIDeleteFilter", 354, &DeleteFilterNaming,
       [](bool, QZIControlStruct *c, QZStatusList *s) { EXPECT_EQ(QZIDeleteFilter(c, form, 0, s), 1); },
       "Form name"},
  };
  for (const ReuseCase &c : cases) {
    // Must come before the initialization in the next line, which takes the table over; a routine
    // put in later would not be seen. It also lets two rows share slot 333.
    fakehost::detail::Put(c.slot, reinterpret_cast<void *>(c.routine));
    ASSERT_EQ(QZIInitialization(host_->table, Fresh()), 0);
    for (bool places : {true, false}) {
      QZIControlStruct control = {};
      CallerControl texts;
      texts.Fill(&control);
      c.run(places, &control, Fresh());
      // Looks at the control record's texts after the call, since they are the caller's as much as
      // the form name is. Both objects are new for each pass, so one pass cannot hide damage from
      // the other.
      texts.ExpectIntact(control, c.call);
      EXPECT_STREQ(form, "Form name") << c.call;
      EXPECT_STREQ(inputText, "input text") << c.call;
      EXPECT_STREQ(command, "run this") << c.call;
      // A row without an appended text also claims that the call leaves no status entries at all.
      if (c.appended == nullptr) {
        EXPECT_EQ(status_.numItems, 0u) << c.call;
        continue;
      }
      ASSERT_EQ(status_.numItems, 1u) << c.call;
      // Runs in both passes: the status list has a place of its own, so its text must be a copy
      // even when the caller passes no output places.
      ExpectOwnText(status_.statusList[0].appendedText, c.appended, c.call);
    }
  }
}

}  // namespace
