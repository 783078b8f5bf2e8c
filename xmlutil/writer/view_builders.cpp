/*
 * Views of a form and the display instances of its fields: the view's own
 * elements, and for a field its common properties and one display
 * instance per view (only the views written alongside, when given).
 */
#include <cstring>
#include <string>

#include "writer/definition_builders.h"
#include "writer/field_builders.h"
#include "core/iso_format.h"

XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

/* Localised view texts: recorded, never consulted (property values are
 * always written in their plain form). */
int gOutputL10nVUITags = 0;

template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

bool ViewListed(const QZVuiInfoList *views, QZInternalId vui) {
  if (views == nullptr) return true;
  for (QZULong32 i = 0; i < views->numItems && views->vuiInfoList != nullptr; ++i) {
    if (views->vuiInfoList[i].vuiId == vui) return true;
  }
  return false;
}

}  // namespace

extern "C" {

void EnableL10nVUITagPrinting() { gOutputL10nVUITags = 1; }

int CreateVUINode(DOMDocument *document, DOMElement *view, QZVuiInfoStruct *vui) {
  if (document == nullptr || view == nullptr || vui == nullptr) return 0;
  DOMDocument &d = *document;
  char number[24];
  AppendTextElement(d, *view, "viewName", Inline(vui->vuiName).c_str());
  AppendTextElement(d, *view, "viewID", UnsignedText(number, vui->vuiId));
  AppendTextElement(d, *view, "owner", Inline(vui->owner).c_str());
  AppendTextElement(d, *view, "lastModifiedBy", Inline(vui->lastChanged).c_str());
  char iso[325];
  FormatQZTimestampToISODateTime(vui->timestamp, sizeof(iso), iso);
  AppendTextElement(d, *view, "modifiedDate", iso);
  if (vui->helpText != nullptr) AppendTextElement(d, *view, "helpText", vui->helpText);
  if (vui->changeDiary != nullptr) {
    DOMElement *history = AppendElement(d, *view, "changeHistory");
    int rc = CreateChangeHistoryNode(d, *history, vui->changeDiary);
    if (rc != 0) return rc;
  }
  if (vui->dPropList.numItems != 0) {
    DOMElement *properties = AppendElement(d, *view, "properties");
    int rc = CreatePropertyListNode(d, *properties, &vui->dPropList);
    if (rc != 0) return rc;
  }
  if (vui->locale[0] != '\0') AppendTextElement(d, *view, "locale", Inline(vui->locale).c_str());
  return AppendKeywordElement(d, *view, "vuiType", ENUM_VUI_TYPE, vui->vuiType);
}

int CreateDisplayInstanceListNode(DOMDocument &document, DOMElement &parent,
                                  const QZVuiInfoList *views,
                                  const QZDisplayInstanceList *display) {
  if (display == nullptr) return 0;
  if (display->commonProps.numItems != 0) {
    DOMElement *common = AppendElement(document, parent, "commonProperties");
    int rc = CreatePropertyListNode(document, *common, &display->commonProps);
    if (rc != 0) return rc;
  }
  for (QZULong32 i = 0; i < display->numItems && display->dInstanceList != nullptr; ++i) {
    const QZDisplayInstanceStruct &instance = display->dInstanceList[i];
    if (!ViewListed(views, instance.vui)) continue;
    DOMElement *element = AppendElement(document, parent, "displayInstance");
    int rc = CreateDisplayStructNode(document, *element, &instance);
    if (rc != 0) return rc;
  }
  return 0;
}

int CreateDisplayStructNode(DOMDocument &document, DOMElement &element,
                            const QZDisplayInstanceStruct *instance) {
  if (instance == nullptr) return 0;
  char number[24];
  AppendTextElement(document, element, "viewID",
                    SignedText(number, static_cast<int32_t>(instance->vui)));
  DOMElement *properties = AppendElement(document, element, "displayProperties");
  return CreatePropertyListNode(document, *properties, &instance->props);
}

int CreateFieldDisplayNode(DOMDocument *document, DOMElement *field, QZVuiInfoList *views,
                           QZInternalId fieldId, QZDisplayInstanceList *display) {
  if (document == nullptr || field == nullptr) return 0;
  char number[24];
  AppendTextElement(*document, *field, "fieldID", SignedText(number, static_cast<int32_t>(fieldId)));
  if (display == nullptr || display->numItems == 0) return 0;
  DOMElement *list = AppendElement(*document, *field, "displayInstanceList");
  return CreateDisplayInstanceListNode(*document, *list, views, display);
}

}  // extern "C"
