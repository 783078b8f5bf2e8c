/*
 * Export, import, un-import and server-file procedures of the stand-in
 * (standin_export.h).
 */
#include "standin_export.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "qzapi_crypto.h"
#include "qzapi_defs.h"
#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_defs.h"

namespace standin {

namespace {

constexpr const char *kFamily = "import";

/* An imported text as the store keeps it. */
struct StoredText {
  uint32_t length;
  char *bytes;
};
XdrBool xdr_StoredText(XdrStream *xdrs, StoredText *t) {
  return qz_xdr_bytes(xdrs, &t->bytes, &t->length, UINT32_MAX);
}

std::string BigEndian(uint32_t v) {
  std::string s(4, '\0');
  s[0] = static_cast<char>(v >> 24);
  s[1] = static_cast<char>(v >> 16);
  s[2] = static_cast<char>(v >> 8);
  s[3] = static_cast<char>(v);
  return s;
}

/* The pending transfer of a request (a new one for request id 0; null for
 * an unknown id). */
ExportServing::Pending *Find(ExportServing &serving, int32_t requestId, int32_t *id) {
  if (requestId == 0) {
    *id = serving.nextRequestId++;
    return &serving.pending[*id];
  }
  *id = requestId;
  auto it = serving.pending.find(requestId);
  return it == serving.pending.end() ? nullptr : &it->second;
}

/* An import buffer as the server reads it: a compressed block expanded, or
 * the text itself without its zero byte. */
std::string Expand(const std::string &bytes, bool *compressed) {
  unsigned char *out = nullptr;
  QZULong32 length = 0;
  *compressed = false;
  if (!bytes.empty() &&
      QZDecompressMemToMem(reinterpret_cast<const unsigned char *>(bytes.data()),
                           static_cast<QZULong32>(bytes.size()), &out, &length) == 0 &&
      out != nullptr) {
    std::string text(reinterpret_cast<char *>(out), length);
    std::free(out);
    *compressed = true;
    return text;
  }
  std::free(out);
  std::string text = bytes;
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

/* A text as XML character data or attribute value. */
std::string XmlEscaped(const char *text) {
  std::string out;
  for (const char *p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  }
  return out;
}

/* What the stand-in exports of the items asked for: one line per item,
 * "item <type> <name>"; an XML export (every item with the XML flag) is
 * an XML document of the same items, one element each. The stand-in
 * keeps no definitions to write out in full. */
std::string ItemsText(const QzStructItemList8 &list) {
  bool xml = list.QzStructItemList8_len != 0;
  for (uint32_t i = 0; i < list.QzStructItemList8_len; ++i) {
    xml = xml && (list.QzStructItemList8_val[i].type & XML_ITEM_FLAG) != 0;
  }
  std::string s = xml ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<standinExport>\n" : "";
  for (uint32_t i = 0; i < list.QzStructItemList8_len; ++i) {
    const QzStructItemStruct8 &item = list.QzStructItemList8_val[i];
    if (xml) {
      s += "  <item type=\"" + std::to_string(item.type & ~XML_ITEM_FLAG) + "\" name=\"" + XmlEscaped(item.name) +
           "\"/>\n";
    } else {
      s += "item " + std::to_string(item.type) + " " + item.name + "\n";
    }
  }
  return xml ? s + "</standinExport>\n" : s;
}

/* Gathers one piece of an import or un-import; at the last piece the
 * whole text is returned in *text and true. */
bool Gather(ExportServing &serving, QzControlStruct12 *in, QzControlStruct12 *out, uint32_t length,
            const char *bytes, QzStatusList6 *status, std::string *text, bool *compressed) {
  serving.pieces.push_back({length, in->done});
  int32_t id = 0;
  ExportServing::Pending *p = Find(serving, in->requestId, &id);
  out->requestId = id;
  if (p == nullptr) {
    AddStatus(status, 2, 9998, "unknown request id");
    return false;
  }
  p->bytes.append(bytes != nullptr ? bytes : "", length);
  if (in->done == 0) return false;
  *text = Expand(p->bytes, compressed);
  serving.pending.erase(id);
  return true;
}

}  // namespace

std::string ExportPayloadOf(const std::string &text, bool compress) {
  std::string body = text;
  if (compress && !text.empty()) {
    unsigned char *out = nullptr;
    QZULong32 length = 0;
    if (QZCompressMemToMem(-1, reinterpret_cast<const unsigned char *>(text.data()),
                           static_cast<QZULong32>(text.size()), &out, &length) == 0) {
      body.assign(reinterpret_cast<char *>(out), length);
    } else {
      compress = false;
    }
    std::free(out);
  }
  return BigEndian(compress ? 1 : 0) + BigEndian(static_cast<uint32_t>(body.size())) + body;
}

void ServeExportCalls(StandIn &server, ExportServing &serving) {
  server.Serve(Procedure("qzexport"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzExport12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.maxResponses.push_back(in->control.maxResponse);
    serving.requestIds.push_back(in->control.requestId);
    int32_t id = 0;
    ExportServing::Pending *p = Find(serving, in->control.requestId, &id);
    out->control.requestId = id;
    out->control.done = 1;
    if (p == nullptr) {
      AddStatus(&out->status, 2, 9998, "unknown request id");
      return true;
    }
    if (in->control.requestId == 0) {
      serving.displayTag = in->displayTag != nullptr ? in->displayTag : "<null>";
      serving.vuiType = in->vuiType;
      serving.lockType = in->lockInfo.lockType;
      serving.lockKey = in->lockInfo.lockKey;
      serving.items.clear();
      for (uint32_t i = 0; i < in->structList.QzStructItemList8_len; ++i) {
        const QzStructItemStruct8 &item = in->structList.QzStructItemList8_val[i];
        std::string s = std::to_string(item.type) + " " + item.name;
        for (uint32_t k = 0; k < item.selectedElements.QzTextStringList_len; ++k) {
          s += (k == 0 ? " " : ",") + std::string(item.selectedElements.QzTextStringList_val[k].QzTextString_val);
        }
        serving.items.push_back(s);
      }
      if (serving.useRawPayload) {
        p->bytes = serving.rawPayload;
      } else {
        p->bytes = ExportPayloadOf(serving.text.empty() ? ItemsText(in->structList) : serving.text, serving.compress);
        if (serving.overrideLength) p->bytes.replace(4, 4, BigEndian(serving.announcedLength));
      }
    }
    ++p->replies;
    size_t room = serving.chunk != 0 ? serving.chunk : in->control.maxResponse;
    size_t n = std::min(room, p->bytes.size() - p->at);
    if (n != 0) {
      out->outputBuf_val = static_cast<char *>(std::malloc(n));
      std::memcpy(out->outputBuf_val, p->bytes.data() + p->at, n);
      out->outputBuf_len = static_cast<uint32_t>(n);
      p->at += n;
    }
    bool last = p->at == p->bytes.size();
    if (last && serving.emptyLastReply && n != 0) last = false; /* one more, empty */
    if (serving.errorInReply == p->replies) AddStatus(&out->status, 2, 9930, "export failed here");
    out->control.done = last ? 1 : 0;
    if (last) serving.pending.erase(id);
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzimport"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzImport12In *>(call.request); /* 14 has the same members */
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.importOption = in->importOption;
    std::string text;
    bool compressed = false;
    if (Gather(serving, &in->control, &out->control, in->importBuf_len, in->importBuf_val, &out->status, &text,
               &compressed)) {
      serving.lastImport = text;
      serving.lastWasCompressed = compressed;
      StoredText stored = {static_cast<uint32_t>(text.size()), const_cast<char *>(text.data())};
      call.server->Definitions().Put(kFamily, "last", xdr_StoredText, stored);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzunimport"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzUnImport12In *>(call.request);
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    std::string text;
    bool compressed = false;
    if (Gather(serving, &in->control, &out->control, in->unImportBuf_len, in->unImportBuf_val, &out->status,
               &text, &compressed)) {
      serving.lastUnImport = text;
      call.server->Definitions().Remove(kFamily, "last");
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzexportfile"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzExportFile12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    int32_t id = 0;
    ExportServing::Pending *p = Find(serving, in->control.requestId, &id);
    out->control.requestId = id;
    out->control.done = 1;
    if (p == nullptr) {
      AddStatus(&out->status, 2, 9998, "unknown request id");
      return true;
    }
    if (in->control.requestId == 0) {
      serving.filesAsked.push_back(in->filename != nullptr ? in->filename : "");
      auto f = serving.files.find(in->filename != nullptr ? in->filename : "");
      if (f == serving.files.end()) {
        serving.pending.erase(id);
        AddStatus(&out->status, 2, 9931, "no such file");
        return true;
      }
      p->bytes = f->second;
    }
    size_t room = serving.chunk != 0 ? serving.chunk : in->control.maxResponse;
    size_t n = std::min(room, p->bytes.size() - p->at);
    if (n != 0) {
      out->outputBuf_val = static_cast<char *>(std::malloc(n));
      std::memcpy(out->outputBuf_val, p->bytes.data() + p->at, n);
      out->outputBuf_len = static_cast<uint32_t>(n);
      p->at += n;
    }
    const bool last = p->at == p->bytes.size();
    out->control.done = last ? 1 : 0;
    if (last) serving.pending.erase(id);
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzexpandquerymenu"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzExpandQueryMenu12In *>(call.request);
    auto *out = static_cast<QzExpandQueryMenu12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.querySchema = in->queryMenu.schema;
    serving.queryValueField = in->queryMenu.valueField;
    const size_t n = serving.menuItems.size();
    auto *items = static_cast<QzCharMenuItemStruct10 *>(std::calloc(n + 1, sizeof(QzCharMenuItemStruct10)));
    for (size_t i = 0; i < n; ++i) {
      std::string label = (i == 0 ? serving.querySchema + ":" : "") + serving.menuItems[i].first;
      std::strncpy(items[i].menuLabel, label.c_str(), sizeof items[i].menuLabel - 1);
      items[i].menuUnion.menuType = 1;
      items[i].menuUnion.QzCharMenuUnion10_u.menuValue = strdup(serving.menuItems[i].second.c_str());
    }
    out->charMenuList.QzCharMenuItemList10_val = items;
    out->charMenuList.QzCharMenuItemList10_len = static_cast<uint32_t>(n);
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
