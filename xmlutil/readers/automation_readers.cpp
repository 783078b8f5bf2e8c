/*
 * The automation action readers: the action, its methods, their
 * parameters and the values of both.
 */
#include "readers/action_readers.h"

using qz::xml::Conv;
using qz::xml::TextRow;

namespace {

// Reads the XML of an automation action into its record, one reader nested in another. The tables
// pair a text element with the conversion and the member that take it. An element with structure
// of its own goes to a further reader, which is pointed at a part of the same record and pushed on
// the handler stack: the action pushes its method list, a method its return value or parameters,
// and a parameter its value. A list met a second time is released before it is read again.
const TextRow kAutomationRows[] = {
    QZ_TEXT_ROW(automationServerName, kText, QZAutomationStruct, autoServerName),
    QZ_TEXT_ROW(classID, kText, QZAutomationStruct, clsId),
    QZ_TEXT_ROW(action, kText, QZAutomationStruct, action),
    QZ_TEXT_ROW(visible, kFlag, QZAutomationStruct, isVisible),
};
// The constructors below give the row counts as plain numbers (4, 3, 2 and 3 in table order), so a
// row added to a table needs its count raised there too.
const TextRow kMethodRows[] = {
    QZ_TEXT_ROW(methodName, kText, QZCOMMethodStruct, methodName),
    QZ_TEXT_ROW(methodIdentifier, kText, QZCOMMethodStruct, methodIId),
    QZ_TEXT_ROW(methodType, kWord, QZCOMMethodStruct, methodType),
};
const TextRow kParameterRows[] = {
    QZ_TEXT_ROW(parameterName, kText, QZCOMMethodParmStruct, parmName),
    QZ_TEXT_ROW(parameterType, kWord, QZCOMMethodParmStruct, parmType),
};
const TextRow kValueRows[] = {
    QZ_TEXT_ROW(valueIdentifier, kText, QZCOMValueStruct, valueIId),
    QZ_TEXT_ROW(transID, kWord, QZCOMValueStruct, transId),
    QZ_TEXT_ROW(fieldID, kWord, QZCOMValueStruct, u.fieldId),
};

}  // namespace

// ---- a value ----

QZXMLActionOLEValueHandler::QZXMLActionOLEValueHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_methodReturnValue, kValueRows, 3), valueReader(info) {}

// A valueType of 0 means that neither kind was met yet. A value after a fieldID finds 1 here and
// is refused, and so is a second fieldID.
void QZXMLActionOLEValueHandler::SetKind(QZULong32 kind) {
  if (Action().valueType != 0) Refuse();  // a field or a value, once
  Action().valueType = kind;
}

bool QZXMLActionOLEValueHandler::StartChild(int tag) {
  if (tag != QZTAG_value) return false;
  SetKind(2);
  valueReader.Init(&Action().u.value);
  Push(&valueReader);
  return true;
}

// A fieldID is a plain text row and pushes no reader, so its kind is marked here, ahead of the
// base class's own handling and even if its text turns out to be empty.
void QZXMLActionOLEValueHandler::StartElement(int tag, const Attributes *attributes) {
  if (tag == QZTAG_fieldID) SetKind(1);
  QZXMLTextAction::StartElement(tag, attributes);
}

// ---- the parameters of a method ----

QZXMLActionOLEMethodPListHandler::QZXMLActionOLEMethodPListHandler(QZXMLHandlerInfo *info)
    : QZXMLItemChainReader(info, QZTAG_methodParameterList, QZTAG_methodParameter, kParameterRows, 2,
                           &QZCOMMethodParmList::cOMMethodParmList,
                           [](QZCOMMethodParmStruct *parameter) { FreeQZCOMMethodParmStruct(parameter, 0); }),
      valueReader(info) {}

void QZXMLActionOLEMethodPListHandler::PreProcess(int tag) {
  if (tag != QZTAG_parameterValue) return;
  if (current == nullptr) Refuse();  // a value belongs to a parameter
  // The reader is about to be pointed at the same member again, so what an earlier parameterValue
  // left there has to be released first.
  FreeQZCOMValueStruct(&current->parmValue, 0);
  valueReader.Init(&current->parmValue);
  handlerStack->Push(&valueReader);
}

// ---- the methods ----

QZXMLActionOLEMethodListHandler::QZXMLActionOLEMethodListHandler(QZXMLHandlerInfo *info)
    : QZXMLItemChainReader(info, QZTAG_comMethodList, QZTAG_comMethod, kMethodRows, 3,
                           &QZCOMMethodList::cOMMethodList,
                           [](QZCOMMethodStruct *method) { FreeQZCOMMethodStruct(method, 0); }),
      valueReader(info),
      parameters(info) {}

// Other tags return at once and push nothing.
void QZXMLActionOLEMethodListHandler::PreProcess(int tag) {
  if (tag != QZTAG_methodReturnValue && tag != QZTAG_methodParameterList) return;
  if (current == nullptr) Refuse();  // the parts of a method stand inside it
  if (tag == QZTAG_methodReturnValue) {
    FreeQZCOMValueStruct(&current->methodValue, 0);
    valueReader.Init(&current->methodValue);
    handlerStack->Push(&valueReader);
  } else {
    FreeQZCOMMethodParmList(&current->parameterList, 0);
    parameters.Init(&current->parameterList);
    handlerStack->Push(&parameters);
  }
}

// ---- the action ----

QZXMLActionOLEHandler::QZXMLActionOLEHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_oleAutomation, kAutomationRows, 4), methods(info) {}

bool QZXMLActionOLEHandler::StartChild(int tag) {
  if (tag != QZTAG_comMethodList) return false;
  FreeQZCOMMethodList(&Action().methodList, 0);
  methods.Init(&Action().methodList);
  Push(&methods);
  return true;
}
