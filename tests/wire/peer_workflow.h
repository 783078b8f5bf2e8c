/*
 * The rpcgen routines of defpeer_workflow.x behind a plain interface, like
 * peer_calls.h: records are named by the kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_WORKFLOW_H
#define QZ_TESTS_WIRE_PEER_WORKFLOW_H

#include <string>
#include <vector>

namespace workflowpeer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records defpeer_workflow.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace workflowpeer

#endif
