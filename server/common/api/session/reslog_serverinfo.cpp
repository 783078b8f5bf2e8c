/*
 * Result-log printers of server settings, server statistics and full-text
 * settings: each item is its option's label and its value line. The labels
 * are fixed tables by number and are printed exactly as the server's tools
 * spell them. Options that hold passwords print their text as "********".
 */
#include <cstring>

#include "session/reslog_internal.h"

using qz::session::IsPasswordServerOption;
using qz::session::ServerInfoOptionLabel;
using qz::session::ServerStatisticsLabel;

namespace {

// One row of a label table: the number of a server option or statistic and the text logged for it.
// Which of the two the number means depends on the table that holds the row.
struct Label {
  QZULong32 number;
  // Points to a string literal, so a label returned by a lookup stays valid for the whole run and
  // must not be freed.
  const char *text;
};

// Rows must stay in rising order of number, without duplicates, because Find halves the table. A
// row added out of order could be missed, and its option would then print as undefined. Gaps are
// allowed: 18 and 19 have no row, so option 18 prints as "<undefined operation = 18>" followed by
// its value.
const Label kServerInfoOptionLabels[] = {
    {1, "DB TYPE"},
    {4, "VERSION"},
    {5, "ALLOW GUESTS"},
    {6, "USE /etc/passwd"},
    {7, "CROSSREF PASSWORDS"},
    {8, "DEBUG MODE"},
    {9, "DB NAME"},
    {10, "DB PASSWORD"},
    {11, "HARDWARE"},
    {12, "OS"},
    {13, "SERVER DIRECTORY"},
    {14, "DBHOME DIRECTORY"},
    {15, "SET FILTER PROCESS TIMEOUT"},
    {16, "EMAIL FROM ADDRESS FOR NOTIFICATIONS"},
    {17, "SQL LOG FILENAME"},
    {20, "ALLOW UNQUALIFIED QUERIES"},
    {21, "FILTER LOG FILENAME"},
    {22, "USER LOG FILENAME"},
    {23, "QZ SYSTEM SERVER ID"},
    {24, "MULTI SERVER FLAG"},
    {25, "EMBEDDED SQL FLAG"},
    {27, "DB VERSION"},
    {28, "MAX ENTRIES PER QUERY"},
    {29, "MAX FAST PROCESSES"},
    {30, "MAX LIST PROCESSES"},
    {31, "ESCALATION LOG FILENAME"},
    {32, "ESCALATION DAEMON"},
    {33, "SUBMITTER MODE"},
    {34, "API LOG FILENAME"},
    {41, "UNIQUE SERVER IDENTIFIER"},
    {43, "DISTRIBUTED SERVER MAPPING SCHEMA"},
    {44, "DISTRIBUTED SERVER PENDING SCHEMA"},
    {45, "DISTRIBUTED SERVER RPC SOCKET"},
    {46, "DISTRIBUTED SERVER LOG FILENAME"},
    {47, "SUPPRESSED WARNINGS"},
    {48, "SERVER HOSTNAME"},
    {49, "SERVER FULL (DNS) HOSTNAME"},
    {50, "SAVE LOGIN"},
    {51, "USER CACHE CHANGE TIME"},
    {52, "GROUP CACHE CHANGE TIME"},
    {53, "STRUCTURE CHANGE TIME"},
    {54, "CASE SENSITIVE"},
    {55, "SERVER LANGUAGE"},
    {56, "ADMINISTRATOR ONLY"},
    {57, "CACHE LOG FILENAME"},
    {58, "HAVE PLUMET SERVER"},
    {59, "THREAD LOG FILENAME"},
    {60, "ADMIN TCP PORT"},
    {61, "ESCALATION TCP PORT"},
    {62, "FAST TCP PORT"},
    {63, "LIST TCP PORT"},
    {64, "PLUM TCP PORT"},
    {65, "TCD TCP PORT"},
    {66, "DSO DESTINATION TCP PORT"},
    {67, "INFORMIX DB SERVER NAME"},
    {68, "INFORMIX TB CONFIG"},
    {69, "INGRES VNODE"},
    {70, "ORACLE SID"},
    {71, "ORACLE TWO TASK"},
    {72, "SYBASE CHARSET"},
    {73, "SYBASE SERVER NAME"},
    {74, "SHARED MEMORY"},
    {75, "SHARED CACHE"},
    {76, "CACHE SEGMENT SIZE"},
    {77, "DATABASE USER NAME"},
    {78, "NOTIFIER TCP PORT"},
    {79, "MAXIMUM FILTERS FOR CALL"},
    {80, "MAXIMUM FILTER STACK"},
    {81, "DEFAULT ORDER BY"},
    {82, "DELAYED CACHE"},
    {83, "DSO MERGE STYLE"},
    {84, "EMAIL LINE LENGTH"},
    {85, "EMAIL SYSTEM"},
    {86, "INFORMIX RELAY MODULE"},
    {87, "PRIVATE SERVER SOCKET/PORT"},
    {88, "REGISTER PORTMAPPER"},
    {89, "SERVER NAME"},
    {90, "DB CONFIG FILE CONTENT"},
    {91, "APPLICATION PENDING SCHEMA"},
    {92, "APPROVAL SERVER RPC SOCKET"},
    {93, "APPROVAL LOG FILENAME"},
    {94, "APPROVAL DEFINITION CHECK INTERVAL"},
    {95, "MAXIMUM LOG FILE SIZE"},
    {96, "CLUSTERED INDEX"},
    {97, "ACTIVE LINK RUN PROCESS DIRECTORY"},
    {98, "ACTIVE LINK RUN PROCESS SHELL"},
    {99, "USER CACHE UTILITIES"},
    {100, "EMAIL TIMEOUT"},
    {101, "SERVER EXPORT VERSION"},
    {102, "ENCRYPT ACTIVE LINK SQL EXPORTS"},
    {103, "SOURCE CODE CONTROL ENABLED"},
    {104, "SOURCE CODE CONTROL PROVIDER"},
    {105, "SOURCE CODE CONTROL TARGET DIRECTORY"},
    {106, "SOURCE CODE CONTROL COMMENT AT CHECKIN"},
    {107, "SOURCE CODE CONTROL COMMENT AT CHECKOUT"},
    {108, "SOURCE CODE CONTROL INTEGRATION MODE"},
    {109, "QZEA RPC SOCKET"},
    {110, "QZEA TIMEOUT"},
    {111, "NUMBER USER HASH LISTS"},
    {112, "USER INSTANCE TIMEOUT"},
    {113, "CLIENT LOGGING GROUP ID"},
    {115, "QZEA SYNCHRONIZE TIME"},
    {116, "CURRENT SERVER TIME"},
    {117, "SERVER SECURITY CACHE"},
    {118, "LOG FILE APPEND"},
    {119, "MINIMUM API VERSION"},
    {120, "MAXIMUM AUDIT LOG FILE SIZE"},
    {121, "CANCEL QUERY"},
    {122, "MULTIPLE ASSIGNEE GROUPS"},
    {123, "QZFORK LOG FILENAME"},
    {124, "DSO PLACEHOLDER MODE"},
    {125, "DSO POLLING INTERVAL"},
    {126, "DSO SOURCE SERVER"},
    {127, "DISTRIBUTED SERVER POOL SCHEMA"},
    {128, "DISTRIBUTED SERVER API TIMEOUT"},
    {129, "PUBLIC KEY ENCRYPTION KEY"},
    {130, "PUBLIC KEY ENCRYPTION KEY EXPIRES"},
    {131, "PUBLIC KEY ENCRYPTION SESSION EXPIRES"},
    {132, "PUBLIC KEY ENCRYPTION DATA ALGORITHM"},
    {133, "PUBLIC KEY ENCRYPTION SECURITY POLICY"},
    {134, "PUBLIC KEY ENCRYPTION SESSION HASHES"},
    {135, "DISTRIBUTED SERVER REMOTE PORTS"},
    {136, "PRIORITY FOR PREFERENCE SERVER"},
    {137, "ORACLE QUERY ON CLOB"},
    {138, "MESSAGE CATALOG SCHEMA"},
    {139, "ALERT EVENTS SCHEMA"},
    {140, "LOCALIZED SERVER"},
    {141, "SERVER EVENTS LIST"},
    {142, "DISABLE ADMIN OPERATIONS"},
    {143, "DISABLE ESCALATIONS"},
    {144, "ALERT LOG FILENAME"},
    {145, "DISABLE ALERTS"},
    {146, "CHECK ALERT USERS"},
    {147, "ALERT SEND TIMEOUT"},
    {148, "ALERT OUTBOUND PORT"},
    {149, "ALERT VORNASK SOURCE STRING"},
    {150, "ALERT PLUMETS SOURCE STRING"},
    {151, "DSO USER PASSWORD"},
    {152, "DSO TARGET PASSWORD"},
    {153, "APPLICATION SERVICE PASSWORD"},
    {154, "MID TIER PASSWORD"},
    {155, "PLUGIN LOG FILENAME"},
    {156, "SERVER STATISTICS RECORDING MODE"},
    {157, "SERVER STATISTICS RECORDING INTERVAL"},
    {158, "DEFAULT WEB PATH"},
    {159, "FILTER API TIMEOUT"},
    {160, "DISABLED CLIENTS"},
    {161, "PLUGIN PASSWORD"},
    {162, "PLUGIN ALIAS"},
    {163, "PLUGIN TARGET PASSWORD"},
    {164, "REMOTE WORKFLOW PASSWORD"},
    {165, "REMOTE WORKFLOW TARGET PASSWORD"},
    {166, "EXPORT SERVER OPERATIONS"},
    {167, "INITIAL FORM"},
    {168, "PUBLIC KEY ENCRYPTION ALGORITHM"},
    {169, "IP NAMES"},
    {170, "DISTRIBUTED SERVER CACHE CHECK INTERVAL"},
    {171, "DISTRIBUTED SERVER MARK PENDING RETRY"},
    {172, "DISTRIBUTED SERVER RPC PROGRAM NUMBER"},
    {173, "DELAY RECACHE TIME"},
    {174, "DEFAULT ALLOWABLE CURRENCY LIST"},
    {175, "CURRENCY RATIO CLIENT REFRESH INTERVAL"},
    {176, "ORACLE CURSOR SHARING"},
    {177, "DB2 DATABASE ALIAS"},
    {178, "DB2 DATABASE SERVER"},
    {179, "DEFAULT FUNCTIONAL CURRENCY LIST"},
    {180, "EMAIL IMPORT FORM BY DEFAULT"},
    {181, "USE OLD EMAIL ON AIX"},
    {182, "TWO DIGIT YEAR CUTOFF"},
    {183, "ALLOW BACKQUOTE IN PROCESS"},
    {184, "DB CONNECTION RETRIES"},
    {185, "QZ SYSTEM DATABASE CHARACTER SET"},
    {186, "CURRENCY PART VALUE STRING"},
    {187, "CURRENCY PART TYPE STRING"},
    {188, "CURRENCY PART DATE STRING"},
    {189, "HOMEPAGE FORM"},
    {190, "DISABLE FTS INDEXER"},
    {191, "DISABLE ARCHIVE"},
    {192, "SERVER GROUP MEMBER"},
    {193, "SERVER GROUP LOG FILENAME"},
    {194, "FLUSH LOG LINES"},
    {195, "SERVER GROUP CHECK INTERVAL"},
    {196, "JAVA VM OPTIONS"},
    {197, "PER-THREAD LOGGING"},
    {198, "CONFIG FILENAME"},
    {199, "SSTABLE CHUNK SIZE"},
    {200, "SERVER GROUP EMAIL STATE"},
    {201, "SERVER GROUP PLUMETS STATE"},
    {202, "SERVER GROUP NAME"},
    {203, "SERVER GROUP ADMIN SERVER NAME"},
    {204, "SERVER LOCKED OBJECT LOG MODE"},
    {205, "ROLE CHANGE TIME"},
    {206, "SERVER GROUP ADMIN SERVER PORT"},
    {207, "PLUGIN LOOPBACK RPC SOCKET"},
    {208, "CACHE MODE"},
    {209, "DB FREESPACE"},
    {210, "GENERAL AUTH ERR"},
    {211, "AUTHENTICATION CHAINING MODE"},
    {212, "RPC NON-BLOCKING IO MODE"},
    {213, "SYSTEM LOGGING OPTIONS"},
    {214, "QZEA RETURN DATA CAPABILITIES"},
    {215, "DSO ERROR RETRY OPTION"},
    {216, "PREFERENCE SERVER OPTION"},
    {217, "FULL TEXT INDEXER LOG FILENAME"},
    {218, "EXCEPTION DIAGNOSTIC OPTION"},
    {219, "QZERROR EXCEPTION LIST"},
    {220, "DSO MAXIMUM QUERY SIZE"},
    {221, "ADMIN OPERATION TRACKING"},
    {222, "ADMIN OPERATION PROGRESS"},
    {223, "PLUGIN IO TIMEOUT"},
    {224, "EXTAUTH IGNORE EXCESS GROUPS"},
    {225, "EXTAUTH GROUP MAPPING LIST"},
    {226, "PLUGIN LOG LEVEL"},
    {227, "FULL TEXT SEARCH THRESHOLD LOW"},
    {228, "FULL TEXT SEARCH THRESHOLD HIGH"},
    {229, "EMAIL NOTIFICATION WEB PATH"},
    {230, "DISABLE NON-UNICODE CLIENTS"},
    {231, "FULL TEXT COLLECTION DIRECTORY"},
    {232, "FULL TEXT CONFIGURATION DIRECTORY"},
    {233, "FULL TEXT TEMP DIRECTORY"},
    {234, "FULL TEXT REINDEX"},
    {235, "FULL TEXT DISABLE SEARCH"},
    {236, "FULL TEXT CASE SENSITIVITY OPTION"},
    {237, "FULL TEXT SEARCH MATCH OPTION"},
    {238, "FULL TEXT STOP WORDS"},
    {239, "FULL TEXT RECOVERY INTERVAL"},
    {240, "FULL TEXT INDEXER OPTIMIZE THRESHOLD"},
    {241, "MAX NUMBER OF PASSWORD ATTEMPTS"},
    {243, "ORACLE CLOB STORED IN ROW"},
    {244, "NEXT ID BLOCK SIZE"},
    {245, "COMMIT NEXT ID"},
    {246, "RPC CLIENT XDR SIZE LIMIT"},
    {247, "CACHE DISPLAY PROPERTY OPTION"},
    {248, "USE SERVER CONNECT NAME IN STATS"},
    {249, "DB MAXIMUM ATTACHMENT SIZE"},
    {250, "DB MAXIMUM TEXT SIZE"},
    {251, "GUID PREFIX"},
    {252, "MULTIPLE QZSYSTEM SERVERS"},
    {253, "ORACLE BULK FETCH COUNT"},
    {254, "MINIMUM CMDB API VERSION SUPPORTED"},
    {255, "PLUGIN SERVER DEFAULT PORT"},
    {256, "PLUGIN SERVER LOAD LIST"},
    {257, "PLUGIN SERVER PATH LIST"},
    {258, "CMDB SHARED LIBRARY"},
    {259, "CMDB SHARED LIBRARY PATH"},
    {260, "CMDB INSTALL DIRECTORY"},
    {261, "RECONCILIATION ENGINE LOG DIRECTORY"},
    {280, "DISTRIBUTED SERVER MAIN POLL INTERVAL"},
    {281, "RECORD OBJECT RELATIONSHIPS"},
    {285, "MAXIMUM NUMBER OF CONCURRENT CLIENT MANAGED TRANSACTIONS "},
    {286, "CLIENT MANAGED TRANSACTION TIMEOUT"},
    {307, "MAX RECURSION LEVEL"},
    {308, "FULL TEXT SEARCH SERVER HOST"},
    {309, "FULL TEXT SEARCH SERVER PORT"},
    {312, "SERVER GROUP SARTLE INTEGRATION ENGINE STATE"},
    {313, "MAX VENDOR TEMP TABLES"},
    {314, "DSO LOG LEVEL"},
    {316, "REGISTRY LOCATION"},
    {317, "REGISTRY USER"},
    {318, "REGISTRY PASSWORD"},
    {319, "DSO LOG TO PENDING ERRORS FORM"},
    {333, "QZ MAXIMUM ATTACHMENT SIZE"},
};

// Statistics have their own numbering, which overlaps that of the options: 13 is "API SECONDS"
// here but "SERVER DIRECTORY" above. Nothing in a QZServerInfoStruct tells which is meant, so the
// caller must choose the matching printer. The order rule of the option table holds here too.
const Label kServerStatisticsLabels[] = {
    {1, "START TIME"},
    {2, "NUMBER BAD PASSWORD LOGIN ATTEMPTS"},
    {5, "NUMBER CURRENT USERS"},
    {12, "NUMBER API REQUESTS"},
    {13, "API SECONDS"},
    {14, "QZxxxEntry SECONDS"},
    {15, "RESTRUCTURE SECONDS"},
    {16, "OTHER SECONDS"},
    {17, "CACHE SECONDS"},
    {18, "NUMBER GET ENTRY"},
    {19, "GET ENTRY SECONDS"},
    {20, "NUMBER SET ENTRY"},
    {21, "SET ENTRY SECONDS"},
    {22, "NUMBER CREATE ENTRY"},
    {23, "CREATE ENTRY SECONDS"},
    {24, "NUMBER DELETE ENTRY"},
    {25, "DELETE ENTRY SECONDS"},
    {26, "NUMBER MERGE ENTRY"},
    {27, "MERGE ENTRY SECONDS"},
    {28, "NUMBER GETLIST ENTRY"},
    {29, "GETLIST ENTRY SECONDS"},
    {30, "NUMBER ENTRY STATISTICS"},
    {31, "ENTRY STATISTICS SECONDS"},
    {32, "NUMBER FILTERS PASSED QUAL"},
    {33, "NUMBER FILTERS FAILED QUAL"},
    {34, "NUMBER FILTERS DISABLED"},
    {35, "NUMBER FILTER NOTIFY ACTIONS"},
    {36, "NUMBER FILTER MESSAGE ACTIONS"},
    {37, "NUMBER FILTER LOG ACTIONS"},
    {38, "NUMBER FILTER FIELDS ACTIONS"},
    {39, "NUMBER FILTER PROCESS ACTIONS"},
    {40, "FILTER SECONDS"},
    {41, "NUMBER ESCALATIONS PASSED QUAL"},
    {42, "NUMBER ESCALATIONS FAILED QUAL"},
    {43, "NUMBER ESCALATIONS DISABLED"},
    {44, "NUMBER ESCALATION NOTIFY ACTIONS"},
    {45, "NUMBER ESCALATION LOG ACTIONS"},
    {46, "NUMBER ESCALATION FIELDS ACTIONS"},
    {47, "NUMBER ESCALATION PROCESS ACTIONS"},
    {48, "ESCALATION SECONDS"},
    {49, "TIMES AT LEAST ONE REQUEST IN QUEUE"},
    {50, "TOTAL NUMBER IN QUEUE DURING RUN"},
    {51, "CPU TIME FOR SERVER PROCESS"},
    {52, "NUMBER SQL DB OPERTIONS"},
    {53, "SQL DB TIME"},
    {54, "NUMBER FULLTEXT SEARCH OPERTIONS"},
    {55, "SQL FULLTEXT SEARCH TIME"},
    {56, "TIME SINCE START TIME"},
    {57, "IDLE TIME"},
    {58, "TIME FOR NETWORK RESPONSE"},
    {59, "NUMBER FILTER PUSH FIELDS ACTIONS"},
    {60, "NUMBER ESCALATION PUSH FIELDS ACTIONS"},
    {61, "NUMBER FILTER DIRECT SQL ACTIONS"},
    {62, "NUMBER ESCALATION DIRECT SQL ACTIONS"},
    {63, "NUMBER OF THREADS"},
    {64, "NUMBER FILTER GO TO ACTIONS"},
    {65, "NUMBER FILTER CALL GUIDE ACTIONS"},
    {66, "NUMBER FILTER EXIT GUIDE ACTIONS"},
    {67, "NUMBER FILTER GOTO LABEL ACTIONS"},
    {68, "NUMBER FILTER FIELDS-SQL ACTIONS"},
    {69, "NUMBER FILTER FIELDS-PROCESS ACTIONS"},
    {70, "NUMBER FILTER FIELDS-FILTER API ACTIONS"},
    {71, "NUMBER ESCALATION FIELDS-SQL ACTIONS"},
    {72, "NUMBER ESCALATION FIELDS-PROCESS ACTIONS"},
    {73, "NUMBER ESCALATION FIELDS-FILTER API ACTIONS"},
};

// Binary search over a whole table. Taking the array by reference lets N come from the table
// itself, so adding a row needs no change here. It works only on a real array, not on a pointer to
// one.
template <size_t N>
const char *Find(const Label (&labels)[N], QZULong32 number) {
  // The candidates are the rows from low up to, but not including, high. Starting high at N
  // therefore covers the last row without reading past it.
  size_t low = 0, high = N;
  while (low < high) { /* the tables are in rising order */
    // In the 65 statistics rows, a search for 12 looks at rows 32, 16, 8 and 4, whose numbers 41,
    // 25, 17 and 13 are too high, then at row 2 with number 5, too low, and finds 12 at row 3.
    size_t mid = (low + high) / 2;
    if (labels[mid].number == number) return labels[mid].text;
    // Both branches shrink the range: low moves past mid, and high moves down to mid, which is
    // below the old high. Setting low to mid instead could loop for ever on a range of one row.
    if (labels[mid].number < number)
      low = mid + 1;
    else
      high = mid;
  }
  // A number without a row is an ordinary result, not an error. A search for statistic 3 narrows
  // down to the gap between 2 and 5 and ends here.
  return nullptr;
}

// Writes the heading line of an item only; the caller prints the value after it. The label is
// looked up by the caller, so one function serves options and statistics. A null label prints the
// number instead, which keeps an unlabelled item recognisable in the log.
void PrintItem(const QZServerInfoStruct *info, const char *label) {
  if (info == nullptr) return;
  QZAPIPrint("   Server Info Struct: ");
  if (label != nullptr)
    QZAPIPrint("%s\n", label);
  else
    QZAPIPrint("<undefined operation = %u>\n", info->operation);
}

}  // namespace

namespace qz::session {

// Returns nullptr for an option without a row, so a caller must test the result before using it as
// text. PrintItem does so.
const char *ServerInfoOptionLabel(QZULong32 option) { return Find(kServerInfoOptionLabels, option); }
const char *ServerStatisticsLabel(QZULong32 statistic) { return Find(kServerStatisticsLabels, statistic); }
unsigned ServerInfoOptionLabelCount() {
  // Worked out from the table at compile time, so it follows when rows are added or removed.
  return sizeof kServerInfoOptionLabels / sizeof kServerInfoOptionLabels[0];
}
// This is the number of rows, not the highest statistic: there are 65 rows, but the numbers run up
// to 73 with gaps. It cannot serve as an upper bound when looping over statistic numbers; the
// option count differs from its highest number in the same way.
unsigned ServerStatisticsLabelCount() {
  return sizeof kServerStatisticsLabels / sizeof kServerStatisticsLabels[0];
}

}  // namespace qz::session

void QZAPIPrintResQZServerInfoStruct(const QZServerInfoStruct *info) {
  // Tested here as well as in PrintItem, because the operation is read to find the label before
  // PrintItem is called.
  if (info == nullptr) return;
  PrintItem(info, ServerInfoOptionLabel(info->operation));
  // The mask depends on the option number alone; the label is not consulted. Giving a new option a
  // label with PASSWORD in it does not hide its text: IsPasswordServerOption must know the number
  // as well. The value prints even when the option has no label.
  reslog::PrintValue("      ", &info->value, IsPasswordServerOption(info->operation));
}

// The counterpart for statistics: same layout, other table. The value goes straight to the plain
// printer, since the password test goes by option number and a statistic with the same number
// means something else.
void QZAPIPrintResQZServerInfoStruct2(const QZServerInfoStruct *info) {
  if (info == nullptr) return;
  PrintItem(info, ServerStatisticsLabel(info->operation));
  QZAPIPrintResQZValueStruct("      ", &info->value);
}

void QZAPIPrintResQZServerInfoList(const QZServerInfoList *list) {
  // A null list or a null array is logged as 0 items, so a reply without settings still leaves a
  // line in the log.
  QZULong32 n = list != nullptr && list->serverInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("Server Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZServerInfoStruct(&list->serverInfoList[i]);
}

// Use this one for statistics replies. Its heading is the same as that of the option list, so only
// the item labels show the difference. Passing statistics to QZAPIPrintResQZServerInfoList would
// print them under option names and apply the password test to unrelated numbers.
void QZAPIPrintResQZServerInfoList2(const QZServerInfoList *list) {
  QZULong32 n = list != nullptr && list->serverInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("Server Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZServerInfoStruct2(&list->serverInfoList[i]);
}

void QZAPIPrintResQZFullTextInfoStruct(const QZFullTextInfoStruct *info) {
  if (info == nullptr) return;
  // Indexed directly by infoType, which starts at 1; the null entry fills position 0 and is not
  // printed, because the range test below rejects 0.
  static const char *const kNames[] = {nullptr,
                                       "COLLECTION DIRECTORY",
                                       "STOPWORD LIST",
                                       "COLLECTION REINDEX",
                                       "CASE INSENSITIVE SEARCH",
                                       "FULLTEXT OPERATIONS STATE",
                                       "FULLTEXT SEARCH MATCH OPERATOR"};
  QZAPIPrint("   FullText Info Struct: ");
  // Must come before the lookup, since the array has no entry past 6. An unknown type ends the
  // item without a value, because the type also decides which union member is valid. Server
  // settings differ: their value has one fixed place and prints even under an undefined label.
  if (info->infoType < 1 || info->infoType > 6) {
    QZAPIPrint("<undefined infoType = %u>\n", info->infoType);
    return;
  }
  QZAPIPrint("%s\n", kNames[info->infoType]);
  // One type carries a list of values, the others a single one, and both share the same union. A
  // new type therefore needs a name in the array, a higher bound in the range test and, if it
  // holds a list, a branch here.
  if (info->infoType == QZ_FULLTEXT_INFO_VALUE_LIST)
    QZAPIPrintResQZValueList("      ", &info->u.valueList);
  else
    QZAPIPrintResQZValueStruct("      ", &info->u.value);
}

void QZAPIPrintResQZFullTextInfoList(const QZFullTextInfoList *list) {
  // The count is taken as zero when the array is missing, whatever numItems says, so the loop
  // cannot index a null pointer.
  QZULong32 n = list != nullptr && list->fullTextInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("FullText Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZFullTextInfoStruct(&list->fullTextInfoList[i]);
}
