/*
 * The releases of the families between version 11 and the version-10
 * layouts whose converters are written by hand (families_10_hand.cpp):
 * besides the control record, the get-structure-text name buffer and the
 * bulk-entry lists with each element's control record. Private to the
 * converters of this folder.
 */
#ifndef QZ_APISRV_FAMILIES_10_HAND_H
#define QZ_APISRV_FAMILIES_10_HAND_H

namespace qz::apisrv::hand10 {

void ReleaseDownGetStructureTextIn(void *record6);
void ReleaseUpGetStructureTextIn(void *record11);
void ReleaseDownBulkEntryIn(void *record);
void ReleaseUpBulkEntryIn(void *record11);
void ReleaseDownBulkEntryOut(void *record);
void ReleaseUpBulkEntryOut(void *record11);

}  // namespace qz::apisrv::hand10

#endif
