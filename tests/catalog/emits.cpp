/* Sources that put numbers into status lists in each form the check reads;
 * only some of them have texts in texts.msg. */
namespace {
enum : int {
  kMsgKnown = 301,
  kMsgEmptyText = 302, /* a message whose text is empty counts as missing */
};
constexpr int kErrNamed = 4401;
constexpr int kPlainCount = 4999; /* not a message name, never used as one */

int Adds(QZStatusList *status, bool which) {
  // AddError(status, 4998) in a comment is not a use
  const char *text = "Fail(status, 4997)";
  QZAddErrorMessage(status, 2, 4402, text);
  QZAddErrorMessage(status, 2, 120001, nullptr);
  AddError(status, which ? 4403 : 301);
  frame.Fail(4404);
  f->Refuse(status, kLocal);
  return AddWarning(status, kErrNamed);
}
constexpr int kLocal = 4405;
}  // namespace

/* An error number a header defines for the status lists, and a constant
 * that takes its value. */
#define QZ_DEMO_ERR_GONE 4406
constexpr int kErrAlias = QZ_DEMO_ERR_GONE;
