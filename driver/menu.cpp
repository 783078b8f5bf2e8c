/*
 * The command menu, printed at start-up and by "h" and "?": six groups of
 * columns, each column a heading over its entries ("label(word)"). The
 * columns are data; PrintMainMenu lays them out side by side.
 */
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"

/* width 0: the widest cell plus two blanks, at least 14; labelWidth 0: the
 * longest label plus one blank. */
const MenuColumn kMenuColumns[] = {
    {1, "Active Link", 14, 7, "get(gal);set(sal);create(cal);delete(dal);getlist(glal);getmult(gmal)"},
    {1, "Escalation", 16, 7, "get(ges);set(ses);create(ces);delete(des);getlist(gles);getmult(gmes);run(resc)"},
    {1, "Filter", 14, 7, "get(gf);set(sf);create(cf);delete(df);getlist(glf);getmult(gmf)"},
    {1, "Entry", 16, 9, "get(ge);set(se);create(ce);merge{me);delete(de);getlist(gle);service(sve)"},
    {1, "Entry", 16, 10,
     "stats(stat);get BLOB(geb);getmult(gme);getlistblk(gleb);getlistw/f(glewf);getonew/f(goewf);gle w/msf(glmsf)"},
    {2, "Char Menu", 0, 0, "get(gc);set(sc);create(cc);delete(dc);getlist(glc);getmult(gmc);expand(ec);exp ssm(essm)"},
    {2, "Schema", 0, 0,
     "get(gs);set(ss);create(cs);delete(ds);getlist(gls);gls w/a(glsa);getmult(gms);getlist ext(glxsc)"},
    {2, "VUI", 0, 0, "get(gv);set(sv);create(cv);delete(dv);getlist(glsv);getmult(gmv)"},
    {2, "Encode/Decode", 0, 0,
     "enc query(ecqal);dec query(dcqal);enc assig(ecasn);dec assig(dcasn);enc hstry(echst);enc diary(ecdia);"
     "enc date(ecdat);dec date(dcdat)"},
    {3, "Container", 0, 0, "get(gco);set(sco);create(cco);delete(dco);getlist(glco);getmult(gmco)"},
    {3, "Alert", 0, 0, "create(cae);register(rfa);deregistr(dfa);gla user(glau);get count(gac);decode(dcam)"},
    {3, "Info", 0, 0, "get svr(gsi);set svr(ssi);get stat(gss);srvr chr(gscs);clnt chr(gccs)"},
    {3, "Control/Logging", 0, 0,
     "record(rec);stop rec(srec);open out(oout);close out(cout);execute(ex);bgn loop(bl);end loop(el)"},
    {3, "Thread/Timer", 0, 0,
     "launch(lt);launch wait(lwt);release wait(rwt);sleep(st);random sleep(rst);msec sleep(msst)"},
    {4, "Schema Field", 0, 0,
     "get(gsf);set(ssf);create(csf);delete(dsf);getlist(glsf);getmult(gmsf);setmult(smsf);crtmult(cmsf);"
     "delmult(dmsf)"},
    {4, "Init/Term", 0, 0,
     "init(init);term(term);help(h, ?);exit(e, q);login(log);dr ver(dver);getconf(gsc);setconf(ssc)"},
    {4, "Misc Lists", 0, 0, "server(svr);group(glg);user(glu);sql(glsql);sql al(sqlal);role(glr)"},
    {4, "Misc", 0, 0,
     "ver user(ver);export(exp/f);import(imp);unimport(unimp);exec proc(proc);exec p al(epal);load qual(lqs);"
     "set port(ssp);obj chgs(goct)"},
    {4, "Misc", 0, 0,
     "get file(gfl);set file(sfl);get errmsg(gem);set logging(slog);close conn(cnc);valid cache(vfc);"
     "signal(sig);getmult ep(gmep);imper user(imusr)"},
    {5, "XML", 0, 0, "get(xmlge);set(xmlse);create(xmlce);service(xmlsv);parse(xmlpd)"},
    {5, "Transaction", 0, 0,
     "bgnclnt(bcmt);endclnt(ecmt);setclnt(scmt);relclnt(rcmt);bgnentry(bbet);endentry(ebet)"},
    {5, "Image", 0, 0, "get(gi);set(si);create(ci);delete(di);getlist(gli);getmult(gmi)"},
    {5, "Workflow Debug Commands", 0, 0,
     "cur loc(dbcl);execute(dbex);get FVL(dbgf);set FVL(dbsf);get qual(dbgq);set qual(dbsq);get mode(dbgm);"
     "set mode(dbsm)"},
    {5, "", 0, 0,
     "get KW(dbkw);user ctxt(dbuc);set bkp(dbbp);bp clr(dbbc);bp lst(dbbl);clr all(dbbx);term API(dbta)"},
    {6, "Localized Val", 0, 0, "get(glv);getmult(gmlv)"},
    {6, "Currency Ratio", 0, 0, "get(gcr);getmult(gmcrs)"},
    {6, "App States", 0, 0, "get(gas);set(sas);getlist(glas)"},
};
const int kMenuColumnCount = static_cast<int>(sizeof kMenuColumns / sizeof kMenuColumns[0]);

namespace {

/* Lines that close group 4, below its columns. */
const char kGroup4Trailer[] =
    " getmult ext cands(gmxfc)                       get cache event (gce)\n"
    " set w/file image (ssfwi)\n"
    " create w/file image (csfwi)\n";

struct LaidColumn {
  std::string heading;
  int width;
  std::vector<std::string> cells;
};

LaidColumn Lay(const MenuColumn &column) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::string all = column.entries;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string entry = all.substr(start, end - start);
    size_t open = entry.find_first_of("({");
    entries.emplace_back(entry.substr(0, open), entry.substr(open));
    start = end + 1;
  }
  size_t labelWidth = static_cast<size_t>(column.labelWidth);
  if (labelWidth == 0) {
    for (const auto &entry : entries) labelWidth = std::max(labelWidth, entry.first.size() + 1);
  }
  LaidColumn laid{column.heading, column.width, {}};
  size_t widest = laid.heading.size();
  for (const auto &entry : entries) {
    std::string label = entry.first;
    label.resize(std::max(label.size(), labelWidth), ' ');
    laid.cells.push_back(label + entry.second);
    widest = std::max(widest, laid.cells.back().size());
  }
  if (laid.width == 0) laid.width = static_cast<int>(std::max<size_t>(widest + 2, 14));
  return laid;
}

void PrintRow(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line += '\n';
  DriverPrintMenu(line.c_str());
}

}  // namespace

void PrintMainMenu() {
  DriverPrintMenu("\n");
  for (int group = 1; group <= 6; ++group) {
    std::vector<LaidColumn> columns;
    for (int i = 0; i < kMenuColumnCount; ++i) {
      if (kMenuColumns[i].group == group) columns.push_back(Lay(kMenuColumns[i]));
    }
    if (group > 1) DriverPrintMenu("\n");
    std::string headings = " ";
    std::string dashes = " ";
    size_t rows = 0;
    for (const LaidColumn &column : columns) {
      std::string heading = column.heading;
      std::string dash(heading.size(), '-');
      heading.resize(std::max<size_t>(heading.size(), static_cast<size_t>(column.width)), ' ');
      dash.resize(std::max<size_t>(dash.size(), static_cast<size_t>(column.width)), ' ');
      headings += heading;
      dashes += dash;
      rows = std::max(rows, column.cells.size());
    }
    PrintRow(headings);
    PrintRow(dashes);
    for (size_t row = 0; row < rows; ++row) {
      std::string line = " ";
      for (const LaidColumn &column : columns) {
        std::string cell = row < column.cells.size() ? column.cells[row] : "";
        cell.resize(std::max<size_t>(cell.size(), static_cast<size_t>(column.width)), ' ');
        line += cell;
      }
      PrintRow(line);
    }
    if (group == 4) DriverPrintMenu(kGroup4Trailer);
  }
}

int DriverVersionCommand() {
  PrintDriverVersion();
  return 0;
}
