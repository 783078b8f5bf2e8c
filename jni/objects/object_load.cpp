/*
 * The object peers at load: their classes resolve beside the runtime's (a
 * class that does not resolve is refused alone; the load goes on), the
 * conversions the runtime's peers take from this folder go into its service
 * slots, and the runtime's qualification and property peers serve the
 * qualifiers and property lists of this folder. The unload releases the class references.
 */
#include "limit_peers.h"
#include "load_hooks.h"
#include "base_item_peers.h"
#include "object_services.h"
#include "qualifier_peer.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

jobject FromFieldObject(QZInternalId fieldId) { return JQualifierFromFieldInfo::NewObject(fieldId); }

jobjectArray PropsObjects(const QZPropList *props) { return JPropInfo::NewObjects(props); }

void PropsRead(jobjectArray props, QZPropList *out) {
  if (out != nullptr) {
    JPropInfo::GetQZList(props, *out);
  }
}

bool LoadObjectPeers() {
  ObjectServices &services = Services();
  services.valueNewObject = &JValue::NewObject;
  services.valueGetValue = &JValue::GetValue;
  services.displayInstanceNewObject = &JDisplayInstanceList::NewObject;
  services.displayInstanceGetCommonProperties = &JDisplayInstanceList::GetCommonProperties;
  services.displayInstanceGetDisplayInstances = &JDisplayInstanceList::GetDisplayInstances;
  services.relOpNewObject = &JRelationalOperationInfo::NewObject;
  services.fromFieldNewObject = &FromFieldObject;
  ObjectPeerHooks hooks = GetObjectPeerHooks();
  hooks.qualifierToJava = &JQualifierInfo::NewObject;
  hooks.qualifierFromJava = &JQualifierInfo::GetValue;
  hooks.propsToJava = &PropsObjects;
  hooks.propsFromJava = &PropsRead;
  SetObjectPeerHooks(hooks);
  return ResolveObjectPeers();
}

}  // namespace

QZJNI_LOAD_HOOK(ObjectPeers, 100, &LoadObjectPeers, &CleanObjectPeers, false);

QZJNI_END
