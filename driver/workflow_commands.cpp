/*
 * The filter, active-link and escalation commands: get, set, create,
 * delete, list and get several of each, with the two readers the handlers
 * carry themselves (the workflow connect and the escalation time). The set
 * commands pass every attribute not chosen as absent; the get-several
 * commands print the exists report over the positions that both the names
 * asked for and the exists flags have.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"
#include "output_list.h"

namespace {

/* The element `i` of a returned list, or null when the list is shorter. */
template <typename T>
const T *At(const T *array, QZULong32 count, uint32_t i) {
  // The null test covers a list whose count is set but whose array is missing. Callers choose what
  // to print for a null result: a zero, an empty text or no line at all.
  return array != nullptr && i < count ? &array[i] : nullptr;
}

// The create commands offer the user of the current control record as the owner. The pointer leads
// into that record, so it is used at once and never freed.
const char *OwnerDefault() { return GetControlStructPtr()->user; }

/* ---- the workflow connect ---- */

struct Connect {
  // Zeroed by the constructor, so the destructor can release it after any exit, including one
  // before a form list was read. The get commands let the call fill it directly.
  QZWorkflowConnectStruct value;
  // Tells whether a set or create call should receive the connect at all. The get commands ignore
  // it and pass the address of `value`, and the destructor releases the contents whatever it says.
  bool given = false;
  Connect() { memset(&value, 0, sizeof value); }
  ~Connect() { FreeQZWorkflowConnectStruct(&value, QZ_FALSE); }
  QZWorkflowConnectStruct *Argument() { return given ? &value : nullptr; }
};

/* Reads the workflow connect: the set form (a `question`) leaves it absent
 * unless a form list is wanted; the create form always gives it. False
 * when its memory cannot be had (reported with `callName`). */
bool ReadConnect(Connect *connect, const char *question, const char *countPrompt, const char *callName) {
  // The type is asked for first in both forms. Only type 1 has a form list to read; for another
  // type the create form passes on the bare type, while the set form ends with no connect to send.
  connect->value.type = GetUnsignedInt("Workflow type (1): ", 1);
  if (connect->value.type != 1) {
    connect->given = question == nullptr;
    return true;
  }
  // Declining leaves `given` false, so Argument() yields null even though the type has already
  // been stored.
  if (question != nullptr && !Ask(question)) return true;
  // Set before the allocations. If one of them fails the caller returns without making the call,
  // so a half-built connect is not sent, and the destructor releases what was attached.
  connect->given = true;
  QZNameList *forms = static_cast<QZNameList *>(calloc(1, sizeof(QZNameList)));
  if (forms == nullptr) {
    DriverPrintMallocCallError(callName);
    return false;
  }
  // Attached to the connect at once, so each later exit leaves the list to the destructor. A count
  // of 0 is accepted and gives an empty list.
  connect->value.u.schemaList = forms;
  uint32_t count = GetUnsignedInt(countPrompt, 1);
  if (count == 0) return true;
  forms->nameList = static_cast<QZNameType *>(calloc(count, sizeof(QZNameType)));
  if (forms->nameList == nullptr) {
    DriverPrintMallocCallError(callName);
    return false;
  }
  // The count is stored only after the array exists, so the list never claims entries it has no
  // memory for.
  forms->numItems = count;
  for (uint32_t n = 1; n <= count; ++n) {
    // The 23 bytes hold a number of up to eight digits: 12 characters before it, 8 digits, 2 after
    // it and the terminator. snprintf shortens a longer prompt instead of running past the end.
    char prompt[23];
    snprintf(prompt, sizeof prompt, "Schema name %u: ", static_cast<unsigned>(n));
    CopyField(forms->nameList[n - 1], sizeof(QZNameType), GetChar(prompt, ""));
  }
  return true;
}

void PrintConnect(const QZWorkflowConnectStruct *connect) {
  PrintUInt("Workflow connect type: ", connect->type);
  // Only type 1 carries a form list, so for other types the output ends with the type line.
  // MultipleCommon::PrintConnectAt prints the same lines for one position of a returned list, and
  // a change to the labels belongs in both.
  if (connect->type != 1 || connect->u.schemaList == nullptr) return;
  PrintUInt("Number of schema list items is: ", connect->u.schemaList->numItems);
  PrintQZNameList("Schema list: ", " ", connect->u.schemaList);
}

/* ---- the escalation time ---- */

/* `count` answers of `valuePrompt`, each setting bit (answer AND 31). */
QZLong32 ReadMarks(const char *countPrompt, const char *valuePrompt) {
  // Built as an unsigned value because bit 31 may be set. The AND keeps the shift below the width
  // of the type: answers 0 and 3 give 0x9, and 33 sets bit 1. Repeating an answer changes nothing,
  // and a count of 0 or less asks for no values and returns 0.
  uint32_t mask = 0;
  int32_t count = GetInt(countPrompt, 1);
  for (int32_t i = 0; i < count; ++i) mask |= 1u << (GetULong32(valuePrompt, 0) & 31u);
  return static_cast<QZLong32>(mask);
}

}  // namespace

void GetQZEscalationTmStruct(QZEscalationTmStruct *time) {
  // Clears the whole struct first, so callers may pass an uninitialised one and the part for the
  // format not chosen is not left with stray contents.
  memset(time, 0, sizeof *time);
  time->escalationTmType = GetUnsignedInt("Escalation time format (1/2) (1): ", 1);
  // Format 1 is an interval and ends here. Every other answer goes on to the date questions, with
  // the type kept as it was typed.
  if (time->escalationTmType == 1) {
    time->u.interval = GetLong32("Escalation interval (> 0) (300): ", 300);
    return;
  }
  // The three masks are read with the same helper, so one day or hour is one bit. Day marks 0 and
  // 14, for example, give 1 + 16384 = 16385. The minute below is a plain number and not a mask.
  time->u.date.monthday = ReadMarks("how many days to set in day/month format? (> 0) (1): ",
                                    "date of the day, 0 to 30 for month/day (0): ");
  time->u.date.weekday = ReadMarks("how many days to set in day/week format? (> 0) (1): ",
                                   "date of the day, 0 to 6 for sunday to saturday (0): ");
  time->u.date.hourmask = ReadMarks("how many hour marks to set in a day? (> 0) (1): ",
                                    "hour of the day, 0 to 23 for 24 hours of a day (0): ");
  time->u.date.minute = GetULong32("set minute mark of the hour ? (0-59) (0): ", 0);
}

namespace {

/* ---- the parts every workflow object has ---- */

/* The attributes shared by filters, escalations and active links, as the
 * get, set and create calls take them, released at the end. */
template <typename ActionList>
struct Common {
  // The members start out empty, so the destructor may run on an object that was only partly
  // filled, or not filled at all. Get commands pass their addresses to be filled; set and create
  // commands fill them from prompts.
  QZQualifierStruct query = {};
  ActionList actions = {};
  ActionList elses = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZPropList props = {};
  QZTimestamp timestamp = 0;
  // Held inside the object, unlike the help text and the diary, so the destructor has nothing to
  // release for it.
  QZAccessNameType owner = {};
  QZAccessNameType lastChanged = {};
  // Declared without a general body: each kind of action list has its own release function, so
  // each list type needs its own specialization below. Using this struct with a third list type
  // would need another one.
  ~Common();

  /* The changes a set command may ask for after its own attributes, each
   * null when not asked for (`indent` goes in front of the owner and diary
   * prompts). */
  struct Changes {
    // These pointers lead into the Common object that AskChanges was called on, and own nothing.
    // That object must therefore live until the set call has returned.
    QZQualifierStruct *query;
    ActionList *actions;
    ActionList *elses;
    char *helpText;
    char *owner;
    char *changeDiary;
    QZPropList *props;
  };
  // Asks in a fixed order: query, actions, else actions, help text, owner, diary, properties.
  // Scripts answer by position, so moving a question would shift the answers of existing ones.
  Changes AskChanges(const std::string &indent);
};

// The two overloads choose the reader by the type of the list, which lets AskChanges be written
// once for both kinds. The flag is true for the main actions and false for the else branch.
void ReadActionList(bool ifActions, QZFilterActionList *list) { GetQZFilterActionList(ifActions, list); }
void ReadActionList(bool ifActions, QZActiveLinkActionList *list) { GetQZActiveLinkActionList(ifActions, list); }

template <typename ActionList>
typename Common<ActionList>::Changes Common<ActionList>::AskChanges(const std::string &indent) {
  Changes changes;
  // The reader runs only after a yes, and the address it returns becomes the argument of the set
  // call. After a no the member stays empty and the pointer is null, which keeps "leave as it is"
  // apart from "replace with an empty value".
  changes.query = AskFor("Change query? (F): ", [&] {
    GetQZQualifierStruct(&query);
    return &query;
  });
  changes.actions = AskFor("Change action(s)? (F): ", [&] {
    ReadActionList(true, &actions);
    return &actions;
  });
  changes.elses = AskFor("Change else(s)? (F): ", [&] {
    ReadActionList(false, &elses);
    return &elses;
  });
  // The three text questions are asked together, with the answers stored in this object's members.
  // The joined prompts are temporaries that last only until this statement ends, so just the
  // returned text pointers are kept.
  TextChanges texts = AskTextChanges(&helpText, owner, sizeof owner, &changeDiary, (indent + "Owner (): ").c_str(),
                                     (indent + "Change Diary (): ").c_str());
  changes.helpText = texts.helpText;
  changes.owner = texts.owner;
  changes.changeDiary = texts.changeDiary;
  // Comes last of the shared questions. A filter or active link set goes on with its error options
  // and error name after this, while an escalation set goes straight to the call.
  changes.props = AskFor("Change object properties? (F): ", [&] {
    GetQZPropList(&props, false);
    return &props;
  });
  return changes;
}

template <>
Common<QZFilterActionList>::~Common() {
  // Used by filters and by escalations, which both work with filter actions. The timestamp and the
  // two names are stored inline and need no release.
  FreeQZQualifierStruct(&query, QZ_FALSE);
  FreeQZFilterActionList(&actions, QZ_FALSE);
  FreeQZFilterActionList(&elses, QZ_FALSE);
  // The two texts are single heap blocks and so go to free, which accepts the null they hold when
  // no text was read or returned.
  free(helpText);
  free(changeDiary);
  FreeQZPropList(&props, QZ_FALSE);
}

template <>
Common<QZActiveLinkActionList>::~Common() {
  // Differs from the filter version only in the release function for the two action lists. A new
  // owned member of Common has to be released in both destructors.
  FreeQZQualifierStruct(&query, QZ_FALSE);
  FreeQZActiveLinkActionList(&actions, QZ_FALSE);
  FreeQZActiveLinkActionList(&elses, QZ_FALSE);
  free(helpText);
  free(changeDiary);
  FreeQZPropList(&props, QZ_FALSE);
}

void PrintActions(const QZFilterActionList *actions, const QZFilterActionList *elses) {
  // The flag tells the printer which branch it has: true for the main actions, false for the else
  // actions. The overload for active links follows the same order.
  PrintQZFilterActionList(actions, true);
  PrintQZFilterActionList(elses, false);
}

void PrintActions(const QZActiveLinkActionList *actions, const QZActiveLinkActionList *elses) {
  PrintQZActiveLinkActionList(actions, true);
  PrintQZActiveLinkActionList(elses, false);
}

/* The tail every get prints: help text to object properties. */
void PrintTail(const char *helpText, QZTimestamp timestamp, const char *owner, const char *lastChanged,
               const char *changeDiary, const QZPropList *props) {
  // MultipleCommon::PrintTailAt prints the same labels in the same order for the get-several
  // commands, so a change here belongs there too if the two outputs are to stay alike.
  PrintChar("Help text: ", helpText);
  PrintQZTimestamp("Last update time: ", timestamp);
  PrintChar("Owner: ", owner);
  PrintChar("Last changed: ", lastChanged);
  APIPrintDiary("Change Diary: ", changeDiary);
  PrintQZObjectPropList("", "", props);
}

// The size is fixed here because a plain char pointer does not carry one, so `name` must point to
// a full QZNameType. An empty answer gives the empty default, which lets callers pass an
// uninitialised array.
void ReadName(const char *prompt, char *name) { GetCharInto(prompt, "", name, sizeof(QZNameType)); }

/* The exists report of a get-several command: each name asked for beside
 * its flag, over the positions both lists have. */
void PrintExists(const QZNameList *wanted, const QZBooleanList *exists, const char *kind) {
  // When no names were asked for there is nothing to pair the flags with, so not even the heading
  // is printed. The objects themselves are still printed by the caller's loop.
  if (wanted->numItems == 0 || wanted->nameList == nullptr) return;
  uint32_t found = exists->booleanList != nullptr ? exists->numItems : 0;
  // Takes the shorter of the two lengths, so neither array is read past its end: with three names
  // asked for and two flags returned, two pairs are printed.
  uint32_t shown = wanted->numItems < found ? wanted->numItems : found;
  PrintChar("Exist list:", nullptr);
  for (uint32_t i = 0; i < shown; ++i) {
    DriverPrintResult("   %s : %s\n", kind, wanted->nameList[i]);
    PrintQZBoolean("    exists: ", exists->booleanList[i]);
  }
}

/* The filters of a get-several command's request. */
struct MultipleRequest {
  // Filled by the constructor, so declaring the object is what asks the questions. It has to stand
  // after the header line and before the call that uses the answers.
  QZTimestamp since;
  QZNameList wanted;
  MultipleRequest(const char *what) {
    since = GetQZTimestamp("Get all changed since (0): ", 0);
    DriverPutPrompt(what);
    // Emptied before the reader runs, since the struct has no initialisers of its own and the
    // destructor later releases this list.
    wanted = {0, nullptr};
    GetQZNameList(&wanted, "");
  }
  ~MultipleRequest() { FreeQZNameList(&wanted, QZ_FALSE); }
};

/* The texts and lists every get-several command returns. */
struct MultipleCommon {
  // The lists run in parallel: position `i` in each describes the same object. They start empty
  // and are filled by one call, and a list may come back shorter than the others, which is why the
  // printers go through At.
  QZBooleanList exists = {};
  QZNameList names = {};
  QZWorkflowConnectList connects = {};
  QZUnsignedIntList enables = {};
  QZQualifierList queries = {};
  QZTextStringList helpTexts = {};
  QZTimestampList timestamps = {};
  QZAccessNameList owners = {};
  QZAccessNameList lastChanged = {};
  QZTextStringList diaries = {};
  QZPropListList props = {};
  ~MultipleCommon() {
    // Runs when the command returns, after the results were printed. Each list member of this
    // struct has its line here, so a new list needs one as well.
    FreeQZBooleanList(&exists, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZWorkflowConnectList(&connects, QZ_FALSE);
    FreeQZUnsignedIntList(&enables, QZ_FALSE);
    FreeQZQualifierList(&queries, QZ_FALSE);
    FreeQZTextStringList(&helpTexts, QZ_FALSE);
    FreeQZTimestampList(&timestamps, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&lastChanged, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }

  // The flags set the length of the print loops, not the names. A missing array counts as no
  // entries, so a loop bounded by this never reads a flag through null.
  uint32_t Found() const { return exists.booleanList != nullptr ? exists.numItems : 0; }
  // Has no bounds test of its own: `i` must be below Found(), which also makes sure that the array
  // exists. The loops in the get-several commands keep to this.
  bool Exists(uint32_t i) const { return exists.booleanList[i] != 0; }

  void PrintName(const char *label, uint32_t i) const {
    // The label begins with a line break in the commands that use this, so the name also separates
    // one object from the one before. A missing name prints as empty text.
    const QZNameType *name = At(names.nameList, names.numItems, i);
    PrintChar(label, name != nullptr ? *name : "");
  }
  void PrintConnectAt(uint32_t i) const {
    // A missing entry prints as type 0 and ends there, so the type line appears for each object.
    const QZWorkflowConnectStruct *connect = At(connects.workflowConnectList, connects.numItems, i);
    PrintUInt("Workflow connect type: ", connect != nullptr ? connect->type : 0);
    if (connect != nullptr && connect->type == 1 && connect->u.schemaList != nullptr) {
      PrintUInt("Number of schema list items is: ", connect->u.schemaList->numItems);
      PrintQZNameList("Schema list: ", " ", connect->u.schemaList);
    }
  }
  void PrintEnableAndQuery(uint32_t i) const {
    const QZULong32 *enable = At(enables.unsignedIntList, enables.numItems, i);
    PrintUInt("Enable flag : ", enable != nullptr ? *enable : 0);
    const QZQualifierStruct *query = At(queries.qualifierList, queries.numItems, i);
    if (query != nullptr) PrintQZQualifierStruct("", query);
  }
  void PrintTailAt(uint32_t i) const {
    // The elements of a text list are themselves pointers, so At returns a pointer to a pointer.
    // Two cases come out as null text: a list that is too short and an entry that is null.
    char *const *help = At(helpTexts.textStringList, helpTexts.numItems, i);
    const QZTimestamp *timestamp = At(timestamps.timestampList, timestamps.numItems, i);
    const QZAccessNameType *owner = At(owners.accessNameList, owners.numItems, i);
    const QZAccessNameType *changed = At(lastChanged.accessNameList, lastChanged.numItems, i);
    char *const *diary = At(diaries.textStringList, diaries.numItems, i);
    PrintChar("Help text: ", help != nullptr ? *help : nullptr);
    PrintQZTimestamp("Last update time: ", timestamp != nullptr ? *timestamp : 0);
    PrintChar("Owner: ", owner != nullptr ? *owner : "");
    PrintChar("Last changed: ", changed != nullptr ? *changed : "");
    APIPrintDiary("Change Diary: ", diary != nullptr ? *diary : nullptr);
    // Properties are printed only when there is an entry for this position, unlike the lines
    // above, which print an empty or zero value instead.
    const QZPropList *objProps = At(props.propListList, props.numItems, i);
    if (objProps != nullptr) PrintQZObjectPropList("", "", objProps);
  }
};

// Has no general body because the array member has a different name in each list type; the two
// specializations below supply it. The element type appears only in the result and cannot be
// deduced from the arguments, so callers name both types.
template <typename ActionListList, typename ActionList>
const ActionList *ActionsAt(const ActionListList *lists, uint32_t i);

template <>
const QZFilterActionList *ActionsAt(const QZFilterActionListList *lists, uint32_t i) {
  return At(lists->filterActionListList, lists->numItems, i);
}

template <>
const QZActiveLinkActionList *ActionsAt(const QZActiveLinkActionListList *lists, uint32_t i) {
  return At(lists->activeLinkActionListList, lists->numItems, i);
}

// Used in place of a missing entry, so that PrintActions can be given a valid list for both
// branches even when the call returned none for a position.
const QZFilterActionList kNoFilterActions = {0, nullptr};
const QZActiveLinkActionList kNoActiveLinkActions = {0, nullptr};

void PrintActionsAt(const QZFilterActionListList *actions, const QZFilterActionListList *elses, uint32_t i) {
  // Each branch is looked up on its own, so an object with main actions but no entry in the else
  // list prints its actions and then an empty else part. The overload for active links works the
  // same way.
  const QZFilterActionList *a = ActionsAt<QZFilterActionListList, QZFilterActionList>(actions, i);
  const QZFilterActionList *e = ActionsAt<QZFilterActionListList, QZFilterActionList>(elses, i);
  PrintActions(a != nullptr ? a : &kNoFilterActions, e != nullptr ? e : &kNoFilterActions);
}

void PrintActionsAt(const QZActiveLinkActionListList *actions, const QZActiveLinkActionListList *elses, uint32_t i) {
  const QZActiveLinkActionList *a = ActionsAt<QZActiveLinkActionListList, QZActiveLinkActionList>(actions, i);
  const QZActiveLinkActionList *e = ActionsAt<QZActiveLinkActionListList, QZActiveLinkActionList>(elses, i);
  PrintActions(a != nullptr ? a : &kNoActiveLinkActions, e != nullptr ? e : &kNoActiveLinkActions);
}

/* A list command: the form or all forms, the time and the properties. */
typedef int (*ListCall)(QZControlStruct *, const char *, QZTimestamp, QZPropList *, QZNameList *, QZStatusList *);

// Shared by the three kinds, which differ in texts and in the call passed in. That call must have
// exactly the ListCall signature, as it is called through a plain function pointer.
int ListWorkflow(const char *header, const char *sincePrompt, ListCall call, const char *callName,
                 const char *label) {
  DriverPrintHeader(header);
  QZNameType schema = "";
  // Without a yes the call gets a null form name, which stands for all forms, and not the empty
  // string. A yes followed by an empty answer does send the empty string.
  bool specific = Ask("For a specific schema? (F): ");
  if (specific) ReadName("Schema name (): ", schema);
  QZTimestamp since = GetQZTimestamp(sincePrompt, 0);
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  QZNameList names = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // When an answer was refused the call is not made and the result is 2. The steps after it still
  // run, so the bracket opened by BeginAPICall is closed and the result is reported in both cases.
  int code =
      AnswerRefused() ? 2 : call(GetControlStructPtr(), specific ? schema : nullptr, since, &props, &names, &status);
  EndAPICall(&status);
  PrintCallResult(callName, code);
  // The names are printed only after success, but the release below runs either way; the list
  // starts empty, so that also holds when the call was not made.
  if (Succeeded(code)) PrintQZNameList(label, "   ", &names);
  FreeQZPropList(&props, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  // Comes last because the status list is needed until the end and FinishStatus also supplies the
  // command's return value.
  return FinishStatus(&status, code);
}

// The three delete calls share this signature, with the option as a plain number after the name,
// which lets one function serve filters, active links and escalations.
typedef int (*DeleteCall)(QZControlStruct *, const char *, QZULong32, QZStatusList *);

int DeleteWorkflow(const char *header, const char *namePrompt, DeleteCall call, const char *callName) {
  DriverPrintHeader(header);
  QZNameType name;
  ReadName(namePrompt, name);
  // Passed on as typed, with 0 as the default; no meaning is given to the number here.
  uint32_t option = GetUnsignedInt("Delete option ? (0): ", 0);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // A refused answer skips the delete and gives 2, so a script with a bad answer does not remove
  // an object under a name it did not mean. Reporting goes on as for a call that was made.
  int code = AnswerRefused() ? 2 : call(GetControlStructPtr(), name, option, &status);
  EndAPICall(&status);
  PrintCallResult(callName, code);
  return FinishStatus(&status, code);
}

}  // namespace

/* ---- filters ---- */

int APIQZGetFilter() {
  DriverPrintHeader("GET FILTER");
  QZNameType name;
  ReadName("Filter name: ", name);
  // Declared before the lambdas that capture it by reference. Its destructor, like that of the
  // connect below, runs after RunAPICall has returned, so the values are still there while they
  // are printed.
  Common<QZFilterActionList> parts;
  Connect connect;
  QZULong32 order = 0, opSet = 0, enable = 0, errorOptions = 0;
  QZNameType errorName = "";
  // Only wraps the call, so that RunAPICall can decide when to run it and can supply the status
  // list. Nothing is sent at this point.
  auto call = [&](QZStatusList *status) {
    return QZGetFilter(GetControlStructPtr(), name, &order, &connect.value, &opSet, &enable, &parts.query,
                       &parts.actions, &parts.elses, &parts.helpText, &parts.timestamp, parts.owner, parts.lastChanged,
                       &parts.changeDiary, &parts.props, &errorOptions, errorName, status);
  };
  // The second function prints the results from the same variables that the call filled. The order
  // of lines is part of the command's output.
  return RunAPICall("QZGetFilter", call, [&] {
    PrintUInt("Filter order: ", order);
    PrintConnect(&connect.value);
    PrintUInt("Operations bitmask: ", opSet);
    PrintUInt("Enable flag : ", enable);
    PrintQZQualifierStruct("", &parts.query);
    PrintActions(&parts.actions, &parts.elses);
    PrintTail(parts.helpText, parts.timestamp, parts.owner, parts.lastChanged, parts.changeDiary, &parts.props);
    PrintUInt("ErrorFilter Options bitmask: ", errorOptions);
    PrintChar("ErrorFilter Name: ", errorName);
  });
}

int APIQZSetFilter() {
  DriverPrintHeader("SET FILTER");
  QZNameType name, newName = "", errorName = "";
  ReadName("Filter name: ", name);
  // The pointer is null after a no and leads to the local array after a yes, so an unchanged name
  // differs from one changed to empty text. The other optional arguments of the set commands
  // follow this pattern.
  auto *newNameArg = AskFor("Change filter name? (F): ", [&] { ReadName("New name (): ", newName); return newName; });
  // The starting values are the same as the prompts' defaults, but they are sent only after a yes,
  // and by then the answer has replaced them.
  QZULong32 order = 500, opSet = 0, enable = 1, errorOptions = 0;
  auto *orderArg = AskFor("Change filter order? (F): ", [&] {
    order = GetUnsignedInt("Filter order (0 - 1000) (500): ", 500);
    return &order;
  });
  Connect connect;
  // Its message has already been printed when this fails. The early return needs no cleanup, since
  // the connect releases itself and nothing else has been allocated yet.
  if (!ReadConnect(&connect, "Change schema or schemaList? (F): ", "Number of schemas? (1): ", "SetFilter")) return 2;
  auto *opSetArg = AskFor("Change operations mask? (F): ", [&] {
    opSet = GetUnsignedInt("Operations bit mask (0): ", 0);
    return &opSet;
  });
  auto *enableArg = AskFor("Change enable/disable? (F): ", [&] {
    enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
    return &enable;
  });
  Common<QZFilterActionList> parts;
  // Asks the shared questions, with three spaces in front of the owner and diary prompts. `parts`
  // keeps the memory that `changes` points to and so must stay in scope until the call is done.
  auto changes = parts.AskChanges("   ");
  auto *errorOptionsArg = AskFor("Change ErrorFilter Options bitmask? (F): ", [&] {
    errorOptions = GetUnsignedInt("ErrorFilter Options bitmask (0): ", 0);
    return &errorOptions;
  });
  auto *errorNameArg = AskFor("Change Error Filter name? (F): ", [&] {
    ReadName("   ErrorFilter name (): ", errorName);
    return errorName;
  });
  auto call = [&](QZStatusList *status) {
    // The pointers for attributes not chosen are null here, including the connect, which goes
    // through Argument() and not by address as in the get command.
    return QZSetFilter(GetControlStructPtr(), name, newNameArg, orderArg, connect.Argument(), opSetArg, enableArg,
                       changes.query, changes.actions, changes.elses, changes.helpText, changes.owner,
                       changes.changeDiary, changes.props, errorOptionsArg, errorNameArg, status);
  };
  return RunAPICall("QZSetFilter", call);
}

int APIQZCreateFilter() {
  DriverPrintHeader("CREATE FILTER");
  QZNameType name, errorName = "";
  ReadName("Filter name: ", name);
  QZULong32 order = GetUnsignedInt("Filter order (0 - 1000) (500): ", 500);
  Connect connect;
  // The null question selects the create form, which asks for no permission to read the list and
  // leaves `given` set on success. Argument() below is therefore not null.
  if (!ReadConnect(&connect, nullptr, "Number of schemas (1): ", "CreateFilter")) return 2;
  QZULong32 opSet = GetUnsignedInt("Operations bit mask (0): ", 0);
  QZULong32 enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
  Common<QZFilterActionList> parts;
  // Every part is asked for without a yes/no question first, because a create call takes the
  // complete object. The readers fill `parts`, which releases them even when the call fails.
  GetQZQualifierStruct(&parts.query);
  GetQZFilterActionList(true, &parts.actions);
  GetQZFilterActionList(false, &parts.elses);
  GetMallocChar("Help Text: ", "", &parts.helpText);
  // An empty answer takes the user of the control record as owner, whereas the set command only
  // offers an empty default.
  GetCharInto("Owner: ", OwnerDefault(), parts.owner, sizeof parts.owner);
  GetMallocChar("Change Diary: ", "", &parts.changeDiary);
  GetQZPropList(&parts.props, false);
  QZULong32 errorOptions = GetUnsignedInt("ErrorFilter Options bitmask (0): ", 0);
  ReadName("Error Filter name: ", errorName);
  auto call = [&](QZStatusList *status) {
    return QZCreateFilter(GetControlStructPtr(), name, order, connect.Argument(), opSet, enable, &parts.query,
                          &parts.actions, &parts.elses, parts.helpText, parts.owner, parts.changeDiary, &parts.props,
                          errorOptions, errorName, status);
  };
  return RunAPICall("QZCreateFilter", call);
}

// Passes the same name twice, once as the function to call and once as the text for the result
// line, so the two have to be kept in step.
int APIQZDeleteFilter() { return DeleteWorkflow("DELETE FILTER", "Filter name: ", QZDeleteFilter, "QZDeleteFilter"); }

int APIQZGetListFilter() {
  return ListWorkflow("GETLIST FILTER", "Get all changed since (0): ", QZGetListFilter, "QZGetListFilter",
                      "Filter list: ");
}

int APIQZGetMultipleFilters() {
  DriverPrintHeader("GET MULTIPLE FILTERS");
  // The constructor prints this heading after the time question and then reads the names.
  MultipleRequest request("Get filter by name:\n");
  MultipleCommon lists;
  // Lists that not every kind of object returns. Each OutputList is tied to the release function
  // of its list type and is passed to the call like a pointer to that list.
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> orders, opSets, errorOptions;
  OutputList<QZFilterActionListList, FreeQZFilterActionListList> actions, elses;
  OutputList<QZNameList, FreeQZNameList> errorNames;
  auto call = [&](QZStatusList *status) {
    // The arguments follow the order the API sets, not the order of printing. Several neighbours
    // have the same list type, so the compiler would not notice two that were swapped.
    return QZGetMultipleFilters(GetControlStructPtr(), request.since, &request.wanted, &lists.exists, &lists.names,
                                orders, &lists.connects, opSets, &lists.enables, &lists.queries, actions, elses,
                                &lists.helpTexts, &lists.timestamps, &lists.owners, &lists.lastChanged, &lists.diaries,
                                &lists.props, errorOptions, errorNames, status);
  };
  return RunAPICall("QZGetMultipleFilters", call, [&] {
    // Prints the report by requested name first. The loop after it goes over all the returned
    // flags and prints details for the objects that exist.
    PrintExists(&request.wanted, &lists.exists, "Filter");
    for (uint32_t i = 0; i < lists.Found(); ++i) {
      // A name that was not found keeps its position in the lists, so it is skipped here without
      // shifting the index of the objects after it.
      if (!lists.Exists(i)) continue;
      lists.PrintName("\n Filter name: ", i);
      const QZULong32 *order = orders.At(i);
      // The order prints as 0 when its entry is missing, while the two error lines further down
      // are left out in that case.
      PrintUInt("Execution order: ", order != nullptr ? *order : 0);
      lists.PrintConnectAt(i);
      lists.PrintEnableAndQuery(i);
      PrintActionsAt(actions, elses, i);
      lists.PrintTailAt(i);
      const QZULong32 *options = errorOptions.At(i);
      if (options != nullptr) PrintUInt("ErrorFilter Options bitmask: ", *options);
      const QZNameType *errorName = errorNames.At(i);
      if (errorName != nullptr) PrintChar("ErrorFilter Name: ", *errorName);
    }
  });
}

/* ---- active links ---- */

int APIQZGetActiveLink() {
  DriverPrintHeader("GET ACTIVE LINK");
  QZNameType name;
  ReadName("Active link name: ", name);
  Common<QZActiveLinkActionList> parts;
  Connect connect;
  // A plain list without a destructor of its own, so it is released by hand at the end of the
  // command.
  QZInternalIdList groups = {0, nullptr};
  QZULong32 order = 0, executeMask = 0, enable = 0, errorOptions = 0;
  QZInternalId controlField = 0, focusField = 0;
  QZNameType errorName = "";
  auto call = [&](QZStatusList *status) {
    return QZGetActiveLink(GetControlStructPtr(), name, &order, &connect.value, &groups, &executeMask, &controlField,
                           &focusField, &enable, &parts.query, &parts.actions, &parts.elses, &parts.helpText,
                           &parts.timestamp, parts.owner, parts.lastChanged, &parts.changeDiary, &parts.props,
                           &errorOptions, errorName, status);
  };
  // The result is kept in a variable because the group list may be released only after the
  // printing function has run, which happens inside this call.
  int code = RunAPICall("QZGetActiveLink", call, [&] {
    PrintUInt("Execution order: ", order);
    PrintConnect(&connect.value);
    PrintQZInternalIdList("Group list: ", "   ", &groups);
    PrintUInt("Execute bitmask: ", executeMask);
    PrintQZInternalId("Control Field: ", controlField);
    PrintQZInternalId("Focus Field: ", focusField);
    PrintUInt("Enable flag : ", enable);
    PrintQZQualifierStruct("", &parts.query);
    PrintActions(&parts.actions, &parts.elses);
    PrintTail(parts.helpText, parts.timestamp, parts.owner, parts.lastChanged, parts.changeDiary, &parts.props);
    PrintUInt("errorActlink Options bitmask: ", errorOptions);
    PrintChar("errorActlink Name: ", errorName);
  });
  FreeQZInternalIdList(&groups, QZ_FALSE);
  return code;
}

int APIQZSetActiveLink() {
  DriverPrintHeader("SET ACTIVE LINK");
  QZNameType name, newName = "", errorName = "";
  ReadName("Active link name: ", name);
  auto *newNameArg = AskFor("Change active link name? (F): ", [&] {
    ReadName("New name (): ", newName);
    return newName;
  });
  // As in the filter command, these reach the call only through the pointers below, each of them
  // null unless its question was answered with yes.
  QZULong32 order = 1, executeMask = 1, enable = 1, errorOptions = 0;
  QZInternalId controlField = 0, focusField = 0;
  auto *orderArg = AskFor("Change execution order? (F): ", [&] {
    order = GetUnsignedInt("Execution order (1 - 1000) (1): ", 1);
    return &order;
  });
  Connect connect;
  // Stands before the group list is declared, so the early return cannot leave that list behind.
  // Moving it further down would need a release on this path.
  if (!ReadConnect(&connect, "Change schemaList? (F): ", "Number of schemas? (1): ", "SetActiveLink")) return 2;
  QZInternalIdList groups = {0, nullptr};
  // The list is filled only after a yes, but it is released in either case at the end; it starts
  // empty, so that is also correct after a no.
  auto *groupsArg = AskFor("Change group list? (F): ", [&] {
    DriverPutPrompt("Ids of groups allowed to perform active link:\n");
    GetQZInternalIdList(&groups);
    return &groups;
  });
  auto *maskArg = AskFor("Change execute mask? (F): ", [&] {
    executeMask = GetUnsignedInt("Execute bit mask (1): ", 1);
    return &executeMask;
  });
  // A yes with the default answer sends field id 0, which is not the same as a no, where the call
  // gets a null pointer and the field is left out of the change.
  auto *controlArg = AskFor("Change control field? (F): ", [&] {
    controlField = GetULong32("Control Field to tie active link to (0): ", 0);
    return &controlField;
  });
  auto *focusArg = AskFor("Change focus field? (F): ", [&] {
    focusField = GetULong32("Focus Field to tie active link to (0): ", 0);
    return &focusField;
  });
  auto *enableArg = AskFor("Change enable/disable? (F): ", [&] {
    enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
    return &enable;
  });
  Common<QZActiveLinkActionList> parts;
  // The empty indent gives the owner and diary prompts no leading spaces, unlike in the filter and
  // escalation commands. The wording of the prompts is otherwise the same.
  auto changes = parts.AskChanges("");
  auto *errorOptionsArg = AskFor("Change Error Actlink Options bitmask? (F): ", [&] {
    errorOptions = GetUnsignedInt("errorActlink Options bitmask (0): ", 0);
    return &errorOptions;
  });
  auto *errorNameArg = AskFor("Change Error Actlink name? (F): ", [&] {
    ReadName("   errorActlink name (): ", errorName);
    return errorName;
  });
  auto call = [&](QZStatusList *status) {
    return QZSetActiveLink(GetControlStructPtr(), name, newNameArg, orderArg, connect.Argument(), groupsArg, maskArg,
                           controlArg, focusArg, enableArg, changes.query, changes.actions, changes.elses,
                           changes.helpText, changes.owner, changes.changeDiary, changes.props, errorOptionsArg,
                           errorNameArg, status);
  };
  int code = RunAPICall("QZSetActiveLink", call);
  // Released after the call, because `groupsArg` may lead to this list. The other parts are
  // released by their destructors on return.
  FreeQZInternalIdList(&groups, QZ_FALSE);
  return code;
}

int APIQZCreateActiveLink() {
  DriverPrintHeader("CREATE ACTIVE LINK");
  QZNameType name, errorName = "";
  ReadName("Active link name: ", name);
  QZULong32 order = GetUnsignedInt("Execution order (1 - 1000) (1): ", 1);
  Connect connect;
  // Returns before the group list is read, so there is nothing to release by hand on this path.
  if (!ReadConnect(&connect, nullptr, "Number of schemas (1): ", "CreateActiveLink")) return 2;
  QZInternalIdList groups = {0, nullptr};
  DriverPutPrompt("Ids of groups allowed to perform active link:\n");
  GetQZInternalIdList(&groups);
  QZULong32 executeMask = GetUnsignedInt("Execute bit mask (1): ", 1);
  QZInternalId controlField = GetULong32("Control Field to tie active link to (0): ", 0);
  QZInternalId focusField = GetULong32("Focus Field to tie active link to (0): ", 0);
  QZULong32 enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
  Common<QZActiveLinkActionList> parts;
  GetQZQualifierStruct(&parts.query);
  GetQZActiveLinkActionList(true, &parts.actions);
  GetQZActiveLinkActionList(false, &parts.elses);
  GetMallocChar("Help Text: ", "", &parts.helpText);
  GetCharInto("Owner: ", OwnerDefault(), parts.owner, sizeof parts.owner);
  GetMallocChar("Change Diary: ", "", &parts.changeDiary);
  GetQZPropList(&parts.props, false);
  QZULong32 errorOptions = GetUnsignedInt("Error Actlink Options bitmask (0): ", 0);
  ReadName("Error Actlink name: ", errorName);
  auto call = [&](QZStatusList *status) {
    // The two field ids go by address while the other numbers go by value. Here the addresses are
    // never null, so an id of 0 is sent as a value and not left out.
    return QZCreateActiveLink(GetControlStructPtr(), name, order, connect.Argument(), &groups, executeMask,
                              &controlField, &focusField, enable, &parts.query, &parts.actions, &parts.elses,
                              parts.helpText, parts.owner, parts.changeDiary, &parts.props, errorOptions, errorName,
                              status);
  };
  int code = RunAPICall("QZCreateActiveLink", call);
  FreeQZInternalIdList(&groups, QZ_FALSE);
  return code;
}

int APIQZDeleteActiveLink() {
  return DeleteWorkflow("DELETE ACTIVE LINK", "Active link name: ", QZDeleteActiveLink, "QZDeleteActiveLink");
}

int APIQZGetListActiveLink() {
  return ListWorkflow("GETLIST ACTIVE LINK", "Get all changed since (0): ", QZGetListActiveLink,
                      "QZGetListActiveLink", "Active link list: ");
}

int APIQZGetMultipleActiveLinks() {
  DriverPrintHeader("GET MULTIPLE ACTIVE LINKS");
  MultipleRequest request("Get active link by name:\n");
  MultipleCommon lists;
  // The three number lists have the same type and are told apart only by their place in the call
  // below, so a swap there would print one list under the label of another.
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> orders, masks, errorOptions;
  OutputList<QZInternalIdListList, FreeQZInternalIdListList> groups;
  OutputList<QZInternalIdList, FreeQZInternalIdList> controls, focuses;
  OutputList<QZActiveLinkActionListList, FreeQZActiveLinkActionListList> actions, elses;
  OutputList<QZNameList, FreeQZNameList> errorNames;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleActiveLinks(GetControlStructPtr(), request.since, &request.wanted, &lists.exists, &lists.names,
                                    orders, &lists.connects, groups, masks, controls, focuses, &lists.enables,
                                    &lists.queries, actions, elses, &lists.helpTexts, &lists.timestamps,
                                    &lists.owners, &lists.lastChanged, &lists.diaries, &lists.props, errorOptions,
                                    errorNames, status);
  };
  return RunAPICall("QZGetMultipleActiveLinks", call, [&] {
    PrintExists(&request.wanted, &lists.exists, "Active Link");
    for (uint32_t i = 0; i < lists.Found(); ++i) {
      if (!lists.Exists(i)) continue;
      lists.PrintName("\n Active Link name: ", i);
      const QZULong32 *order = orders.At(i);
      PrintUInt("Execution order: ", order != nullptr ? *order : 0);
      lists.PrintConnectAt(i);
      const QZInternalIdList *group = groups.At(i);
      // Objects without a group entry get no group line, while the mask and the two field ids
      // below print as 0 when their entries are missing.
      if (group != nullptr) PrintQZInternalIdList("Group list: ", "   ", group);
      const QZULong32 *mask = masks.At(i);
      PrintUInt("Execute bitmask: ", mask != nullptr ? *mask : 0);
      const QZInternalId *control = controls.At(i);
      PrintQZInternalId("Control Field: ", control != nullptr ? *control : 0);
      const QZInternalId *focus = focuses.At(i);
      PrintQZInternalId("Focus Field: ", focus != nullptr ? *focus : 0);
      // Prints the flag and the query together, after the lines that only active links have, which
      // keeps the order of the single get command.
      lists.PrintEnableAndQuery(i);
      PrintActionsAt(actions, elses, i);
      lists.PrintTailAt(i);
      const QZULong32 *options = errorOptions.At(i);
      if (options != nullptr) PrintUInt("errorActlink Options bitmask: ", *options);
      const QZNameType *errorName = errorNames.At(i);
      if (errorName != nullptr) PrintChar("errorActlink Name: ", *errorName);
    }
  });
}

/* ---- escalations ---- */

int APIQZGetEscalation() {
  DriverPrintHeader("GET ESCALATION");
  QZNameType name;
  ReadName("Escalation name: ", name);
  // Escalations use the filter action lists, so they share the filter version of the common parts
  // and its destructor.
  Common<QZFilterActionList> parts;
  Connect connect;
  QZEscalationTmStruct time;
  // Cleared before the call so that the type and the fields tested while printing have defined
  // values even where the call does not set them.
  memset(&time, 0, sizeof time);
  QZULong32 enable = 0;
  auto call = [&](QZStatusList *status) {
    return QZGetEscalation(GetControlStructPtr(), name, &time, &connect.value, &enable, &parts.query, &parts.actions,
                           &parts.elses, &parts.helpText, &parts.timestamp, parts.owner, parts.lastChanged,
                           &parts.changeDiary, &parts.props, status);
  };
  return RunAPICall("QZGetEscalation", call, [&] {
    // Each type other than 1 is printed as a date. The masks come out as plain numbers here: marks
    // 0 and 3 print as 9, where the get-several command shows 0x00000009.
    if (time.escalationTmType == 1) {
      PrintLong("Escalation interval: ", time.u.interval);
    } else {
      PrintLong("Escalation monthday: ", time.u.date.monthday);
      PrintLong("Escalation weekday: ", time.u.date.weekday);
      PrintLong("Escalation hourmask: ", time.u.date.hourmask);
      PrintUInt("Escalation minute: ", time.u.date.minute);
    }
    PrintConnect(&connect.value);
    PrintUInt("Enable flag : ", enable);
    PrintQZQualifierStruct("", &parts.query);
    PrintActions(&parts.actions, &parts.elses);
    PrintTail(parts.helpText, parts.timestamp, parts.owner, parts.lastChanged, parts.changeDiary, &parts.props);
  });
}

int APIQZSetEscalation() {
  DriverPrintHeader("SET ESCALATION");
  QZNameType name, newName = "";
  ReadName("Escalation name: ", name);
  auto *newNameArg = AskFor("Change escalation name? (F): ", [&] {
    ReadName("New name (): ", newName);
    return newName;
  });
  QZEscalationTmStruct time;
  memset(&time, 0, sizeof time);
  // The time is replaced as a whole: after a yes both the format and its values are asked for
  // again, and after a no the call gets null and the time stays as it is.
  auto *timeArg = AskFor("Change escalation time ? (F): ", [&] { GetQZEscalationTmStruct(&time); return &time; });
  Connect connect;
  // A failure here leaves nothing to release by hand: the time struct owns no memory and the
  // connect has its destructor.
  if (!ReadConnect(&connect, "Change schema or schemaList? (F): ", "Number of schemas? (1): ", "SetEscalation")) {
    return 2;
  }
  QZULong32 enable = 1;
  auto *enableArg = AskFor("Change enable flag? (F): ", [&] {
    enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
    return &enable;
  });
  Common<QZFilterActionList> parts;
  auto changes = parts.AskChanges("   ");
  auto call = [&](QZStatusList *status) {
    // Has no error options or error name, unlike the filter and active-link calls, so the shared
    // changes are the last arguments before the status.
    return QZSetEscalation(GetControlStructPtr(), name, newNameArg, timeArg, connect.Argument(), enableArg,
                           changes.query, changes.actions, changes.elses, changes.helpText, changes.owner,
                           changes.changeDiary, changes.props, status);
  };
  return RunAPICall("QZSetEscalation", call);
}

int APIQZCreateEscalation() {
  DriverPrintHeader("CREATE ESCALATION");
  QZNameType name;
  ReadName("Escalation name: ", name);
  QZEscalationTmStruct time;
  // The struct is not cleared beforehand because the reader does that itself. The time is not
  // optional here, so its address is passed directly to the call below.
  GetQZEscalationTmStruct(&time);
  Connect connect;
  if (!ReadConnect(&connect, nullptr, "Number of schemas (1): ", "CreateEscalation")) return 2;
  QZULong32 enable = GetUnsignedInt("Disable/Enable (0-1) (1): ", 1);
  Common<QZFilterActionList> parts;
  GetQZQualifierStruct(&parts.query);
  GetQZFilterActionList(true, &parts.actions);
  GetQZFilterActionList(false, &parts.elses);
  GetMallocChar("Help Text: ", "", &parts.helpText);
  GetCharInto("Owner: ", OwnerDefault(), parts.owner, sizeof parts.owner);
  GetMallocChar("Change Diary: ", "", &parts.changeDiary);
  GetQZPropList(&parts.props, false);
  auto call = [&](QZStatusList *status) {
    // The enable flag goes by value and the connect through Argument(), which is set because the
    // create form was used above.
    return QZCreateEscalation(GetControlStructPtr(), name, &time, connect.Argument(), enable, &parts.query,
                              &parts.actions, &parts.elses, parts.helpText, parts.owner, parts.changeDiary,
                              &parts.props, status);
  };
  return RunAPICall("QZCreateEscalation", call);
}

int APIQZDeleteEscalation() {
  return DeleteWorkflow("DELETE ESCALATION", "Escalation name: ", QZDeleteEscalation, "QZDeleteEscalation");
}

int APIQZGetListEscalation() {
  // Only the texts and the call differ from the other list commands. This prompt spells out that 0
  // means all, but the answer is handled in the same way.
  return ListWorkflow("GETLIST ESCALATION", "Get all changed since (0 means all): ", QZGetListEscalation,
                      "QZGetListEscalation", "Escalation list: ");
}

/* The escalation time of a get-several command as one line. */
void PrintQZEscalationTmLine(const QZEscalationTmStruct *time) {
  // Unlike the single get command, this tells type 2 apart from unknown types, for which it prints
  // only the type number.
  if (time->escalationTmType == 1) {
    PrintUInt("Fire interval: ", static_cast<uint32_t>(time->u.interval));
  } else if (time->escalationTmType == 2) {
    char text[80];
    // The star takes the width 8 from the arguments, so each mask has eight hex digits: marks 0
    // and 3 give 0x00000009. The casts make a mask with bit 31 set print as 0x80000000. The
    // longest line has 59 characters, so it fits the buffer.
    snprintf(text, sizeof text, "mdy 0x%0*x wkdy 0x%0*x hr 0x%0*x min %u", 8,
             static_cast<unsigned>(time->u.date.monthday), 8, static_cast<unsigned>(time->u.date.weekday), 8,
             static_cast<unsigned>(time->u.date.hourmask), static_cast<unsigned>(time->u.date.minute));
    PrintChar("Fire times: ", text);
  } else {
    PrintUInt("Unknown escalation type: ", time->escalationTmType);
  }
}

int APIQZGetMultipleEscalations() {
  DriverPrintHeader("GET MULTIPLE ESCALATIONS");
  MultipleRequest request("Get escalation by name:\n");
  MultipleCommon lists;
  // Takes the place of the order lists that the other two kinds have; with the two action lists it
  // is all that this command needs beyond the common lists.
  OutputList<QZEscalationTmList, FreeQZEscalationTmList> times;
  OutputList<QZFilterActionListList, FreeQZFilterActionListList> actions, elses;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleEscalations(GetControlStructPtr(), request.since, &request.wanted, &lists.exists, &lists.names,
                                    times, &lists.connects, &lists.enables, &lists.queries, actions, elses,
                                    &lists.helpTexts, &lists.timestamps, &lists.owners, &lists.lastChanged,
                                    &lists.diaries, &lists.props, status);
  };
  return RunAPICall("QZGetMultipleEscalations", call, [&] {
    PrintExists(&request.wanted, &lists.exists, "Escalation");
    for (uint32_t i = 0; i < lists.Found(); ++i) {
      if (!lists.Exists(i)) continue;
      lists.PrintName("\n Escalation name: ", i);
      const QZEscalationTmStruct *time = times.At(i);
      // An object without a time entry gets no time line, since there is no neutral value to show:
      // a zero type would be printed as an unknown one.
      if (time != nullptr) PrintQZEscalationTmLine(time);
      lists.PrintConnectAt(i);
      lists.PrintEnableAndQuery(i);
      PrintActionsAt(actions, elses, i);
      // The common tail ends the object, as there are no error lines to follow it here. All lists
      // are released when the command returns.
      lists.PrintTailAt(i);
    }
  });
}
