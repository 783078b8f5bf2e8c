/*
 * The documents the XML reading benchmarks and the instruction counter
 * read: a form of 2,000 fields, field objects of their own, and 10,000
 * filters, each written once by the library's own writer.
 */
#ifndef QZ_BENCH_XML_DOCUMENTS_H
#define QZ_BENCH_XML_DOCUMENTS_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qzapi.h"
#include "qzxml.h"

namespace qzbench {

constexpr int kFields = 2000;
constexpr int kFilters = 10000;

inline std::string FieldName(int i) { return "Field " + std::to_string(i); }

/* Character, integer and real data fields with limits, a default value
 * and help. */
inline QZFieldInfoStruct MakeField(int i) {
  QZFieldInfoStruct f{};
  f.fieldId = static_cast<QZInternalId>(536870913 + i);
  std::snprintf(f.fieldName, sizeof(f.fieldName), "%s", FieldName(i).c_str());
  f.timestamp = 1700000000;
  f.fieldMap.fieldType = 1;
  f.dataType = i % 3 == 0 ? QZ_DATA_TYPE_CHAR : i % 3 == 1 ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_REAL;
  f.option = 2;
  f.createMode = 1;
  f.defaultVal.dataType = QZ_DATA_TYPE_INTEGER;
  f.defaultVal.u.intVal = i;
  f.limit.dataType = f.dataType;
  if (f.dataType == QZ_DATA_TYPE_CHAR) f.limit.u.charLimits.maxLength = 255;
  if (f.dataType == QZ_DATA_TYPE_INTEGER) f.limit.u.intLimits = {0, 1000};
  if (f.dataType == QZ_DATA_TYPE_REAL) f.limit.u.realLimits = {0.5, 99.25, 2};
  f.helpText = strdup("what goes in the field");
  return f;
}

/* One form, "Requests", with the 2,000 fields: a whole document. */
inline const std::string &FormDocument() {
  static const std::string text = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    QZFieldInfoList fields = {kFields, static_cast<QZFieldInfoStruct *>(
                                           std::calloc(kFields, sizeof(QZFieldInfoStruct)))};
    for (int i = 0; i < kFields; ++i) fields.fieldInfoList[i] = MakeField(i);
    QZCompoundSchema compound{};
    compound.schemaType = QZ_SCHEMA_REGULAR;
    char name[] = "Requests";
    QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
    SetSchemaToXML(&out, 1, name, &compound, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, &fields, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, &status);
    std::string doc = out.output.text != nullptr ? out.output.text : "";
    FreeQZXMLOutputDocInternal(&out, 0);
    FreeQZFieldInfoList(&fields, 0);
    if (status.numItems != 0) doc.clear();
    FreeQZStatusList(&status, 0);
    return doc;
  }();
  return text;
}

/* `count` fields written one by one as field objects and joined under one
 * root (each count made once). */
inline const std::string &FieldsDocument(int count = kFields) {
  static std::map<int, std::string> made;
  auto found = made.find(count);
  if (found != made.end()) return found->second;
  std::string &text = made[count];
  text = [count] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    for (int i = 0; i < count; ++i) {
      QZFieldInfoStruct f = MakeField(i);
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      SetFieldToXML(&out, 0, f.fieldName, &f.fieldId, nullptr, &f.dataType, &f.option,
                    &f.createMode, &f.fieldOption, &f.defaultVal, nullptr, &f.limit, nullptr,
                    nullptr, nullptr, &f.timestamp, f.helpText, nullptr, nullptr, &status);
      if (out.output.text != nullptr) doc += out.output.text;
      FreeQZXMLOutputDocInternal(&out, 0);
      FreeQZFieldInfoStruct(&f, 0);
    }
    FreeQZStatusList(&status, 0);
    return doc + "</root>\n";
  }();
  return text;
}

inline std::string FilterName(int i) { return "Filter " + std::to_string(i); }

/* Each filter: a run-if qualification, a notification, a set-fields
 * action of two assignments and a process in its if list, a message in
 * its else list; written one by one and joined under one root. */
inline const std::string &FilterDocument() {
  static const std::string text = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    QZRelOpStruct relation{};
    relation.operation = QZ_REL_OP_EQUAL;
    relation.operandLeft.tag = QZ_FVA_FIELD;
    relation.operandLeft.u.fieldId = 7;
    relation.operandRight.tag = QZ_FVA_VALUE;
    relation.operandRight.u.value.dataType = QZ_DATA_TYPE_ENUM;
    relation.operandRight.u.value.u.enumVal = 1;
    QZQualifierStruct query{};
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relation;
    QZFieldAssignStruct assigns[2]{};
    assigns[0].fieldId = 536870913;
    assigns[0].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
    assigns[0].assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
    assigns[0].assignment.u.value.u.charVal = const_cast<char *>("closed by filter");
    assigns[1].fieldId = 7;
    assigns[1].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
    assigns[1].assignment.u.value.dataType = QZ_DATA_TYPE_ENUM;
    assigns[1].assignment.u.value.u.enumVal = 4;
    QZFilterActionStruct ifs[3]{};
    ifs[0].action = QZ_FILTER_ACTION_NOTIFY;
    ifs[0].u.notify.user = const_cast<char *>("$Submitter$");
    ifs[0].u.notify.notifyText = const_cast<char *>("Ticket $1$ closed");
    ifs[0].u.notify.subjectText = const_cast<char *>("Closed");
    ifs[1].action = QZ_FILTER_ACTION_SET_FIELDS;
    ifs[1].u.setFields.fieldList = {2, assigns};
    ifs[2].action = QZ_FILTER_ACTION_PROCESS;
    ifs[2].u.process = const_cast<char *>("/usr/bin/logger closed");
    QZFilterActionStruct elses[1]{};
    elses[0].action = QZ_FILTER_ACTION_MESSAGE;
    elses[0].u.message.messageType = 2;
    elses[0].u.message.messageNum = 10000;
    elses[0].u.message.messageText = const_cast<char *>("Not closed");
    QZFilterActionList ifList = {3, ifs}, elseList = {1, elses};
    QZULong32 mask = 6, enable = 1;
    QZTimestamp modified = 1700000000;
    char owner[] = "Demo";
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    for (int i = 0; i < kFilters; ++i) {
      std::string name = FilterName(i);
      QZULong32 order = static_cast<QZULong32>(i % 1000);
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      SetFilterToXML(&out, 0, &name[0], &order, nullptr, &mask, &enable, &query, &ifList,
                     &elseList, owner, owner, &modified, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, &status);
      if (out.output.text != nullptr) doc += out.output.text;
      FreeQZXMLOutputDocInternal(&out, 0);
    }
    FreeQZStatusList(&status, 0);
    return doc + "</root>\n";
  }();
  return text;
}

/* The reads made of the documents: the form's field list (its count, or
 * -1 when the read failed), each field object's id, type and limits, each
 * filter's order, mask, query and actions. */
inline long ReadFormFields(QZXMLParsedStream *stream, QZStatusList *status) {
  char name[] = "Requests";
  QZFieldInfoList fields = {0, nullptr};
  GetSchemaFromXML(stream, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fields, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status);
  long count = static_cast<long>(fields.numItems);
  FreeQZFieldInfoList(&fields, 0);
  return count;
}

inline void ReadEachField(QZXMLParsedStream *stream, std::vector<std::string> &names,
                          QZStatusList *status) {
  for (std::string &name : names) {
    QZInternalId id = 0;
    QZULong32 type = 0;
    QZFieldLimitStruct limit{};
    GetFieldFromXML(stream, &name[0], nullptr, &id, nullptr, &type, nullptr, nullptr, nullptr,
                    nullptr, nullptr, &limit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, status);
    FreeQZFieldLimitStruct(&limit, 0);
  }
}

inline void ReadEachFilter(QZXMLParsedStream *stream, std::vector<std::string> &names,
                           QZStatusList *status) {
  for (std::string &name : names) {
    QZULong32 order = 0, mask = 0;
    QZQualifierStruct query{};
    QZFilterActionList ifs = {0, nullptr}, elses = {0, nullptr};
    GetFilterFromXML(stream, &name[0], nullptr, &order, nullptr, &mask, nullptr, &query, &ifs,
                     &elses, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, status);
    FreeQZQualifierStruct(&query, 0);
    FreeQZFilterActionList(&ifs, 0);
    FreeQZFilterActionList(&elses, 0);
  }
}

/* The names of the first `count` objects of a kind. */
inline std::vector<std::string> Names(std::string (*name)(int), int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(name(i));
  return names;
}

}  // namespace qzbench

#endif
