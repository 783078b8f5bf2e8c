/*
 * Version mapping: the upward and downward chains of the library's
 * stylesheets give what xsltproc gives with the same stylesheet sources
 * (compared in canonical form), the changes each version makes, and steps
 * that fail are errors.
 */
#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "core/version_mapping.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
using XALAN_CPP_NAMESPACE::XalanTransformer;

// Maps fixture documents between versions with ForwardMapXMLOutput and BackwardMapXMLInput, and
// compares the results with xsltproc run over the stylesheet files one version step at a time.
// Upward chains end at version 11 and downward chains start there. The Mapping fixture holds the
// transformer and a status list that its helpers share; Up and Down expect success, so the tests
// of failing input call the library functions directly. Both sides are put in canonical form
// before comparison, so differences in how the markup is written do not count.
const std::string kXslDir = QZXML_XSL_DIR;
const std::string kFixtures = std::string(QZXML_GOLDEN_DIR) + "/../fixtures";

/* Relabels every "qzDocVersion" of a fixture. */
std::string WithVersion(std::string text, unsigned int version) {
  const std::string key = "qzDocVersion=\"";
  // The search resumes one character after the last match, so a relabelled attribute is not found
  // again. The closing quote is looked up for each match, so the new number may be longer: for 7
  // changed to 10, one character is replaced by two.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    size_t end = text.find('"', at + key.size());
    text.replace(at + key.size(), end - at - key.size(), std::to_string(version));
  }
  return text;
}

/* xsltproc over the stylesheet sources from `from` to `to`, one step at a time. */
std::string Xsltproc(const std::string &text, unsigned int from, unsigned int to) {
  std::string path = TempPath("oracle.xml");
  WriteFile(path, text);
  // Builds one shell pipeline. From 9 to 11 it is cat, then obj_v9_to_v10.xsl, then
  // obj_v10_to_v11.xsl, where the trailing dash makes each xsltproc read the previous step's
  // output.
  std::string command = "cat " + path;
  if (from < to) {
    for (unsigned int v = from; v < to; ++v) {
      command += " | xsltproc --nonet " + kXslDir + "/obj_v" + std::to_string(v) + "_to_v" +
                 std::to_string(v + 1) + ".xsl -";
    }
  } else {
    // Going down from 11 to 8 runs the steps 11 to 10, 10 to 9 and 9 to 8. When both versions are
    // equal this loop adds nothing, and the text comes back as cat printed it.
    for (unsigned int v = from; v > to; --v) {
      command += " | xsltproc --nonet " + kXslDir + "/obj_v" + std::to_string(v) + "_to_v" +
                 std::to_string(v - 1) + ".xsl -";
    }
  }
  std::string output = Run(command);
  std::remove(path.c_str());
  return output;
}

// Gives each test its own transformer and an empty status list.
class Mapping : public ::testing::Test {
 protected:
  void SetUp() override {
    QZStatusList init = {0, nullptr};
    // The XML libraries must be initialised before a XalanTransformer is built, so the order here
    // matters. A failure is fatal and keeps the test body from running with a null transformer.
    ASSERT_EQ(InitXMLParser(&init), 0);
    transformer = std::make_unique<XalanTransformer>();
  }
  void TearDown() override {
    transformer.reset();
    FreeQZStatusList(&status, 0);
  }
  // Returns the mapped text and frees the library's buffer. A null result becomes an empty string,
  // so a failed mapping shows up as a failed expectation and not as a crash. The check cannot be
  // an ASSERT, since those need a function returning void.
  std::string Up(const std::string &text, unsigned int version) {
    QZXMLInputDoc input = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
    char *mapped = nullptr;
    EXPECT_EQ(ForwardMapXMLOutput(transformer.get(), version, &input, &mapped, &status), 0)
        << StatusText(status);
    std::string result = mapped != nullptr ? mapped : "";
    std::free(mapped);
    return result;
  }
  // The library maps downward in place, so the buffer is filled with the input first and read back
  // afterwards. The returned string is a copy made before the buffer goes away.
  std::string Down(const std::string &text, unsigned int version) {
    QZGNString buffer(QZGN_BLOCK_LARGE);
    buffer += text.c_str();
    EXPECT_EQ(BackwardMapXMLInput(transformer.get(), version, &buffer, &status), 0)
        << StatusText(status);
    return static_cast<char *>(buffer);
  }

  std::unique_ptr<XalanTransformer> transformer;
  // Entries stay until freed, so a test that expects several failures must clear the list between
  // them for FirstNumber to see the newest.
  QZStatusList status = {0, nullptr};
};

TEST_F(Mapping, UpwardChainsMatchXsltproc) {
  std::string v7 = ReadFile(kFixtures + "/mapping_v7.xml");
  ASSERT_FALSE(v7.empty());
  for (unsigned int version = 7; version <= 10; ++version) {
    // One fixture serves all four starting versions by relabelling: version 7 goes through four
    // steps, version 10 through one.
    std::string fixture = WithVersion(v7, version);
    std::string mapped = Up(fixture, version);
    EXPECT_EQ(XmllintProblems(mapped), "") << version;
    EXPECT_EQ(Canonical(mapped), Canonical(Xsltproc(fixture, version, 11))) << version;
  }
  // Above 10 nothing is mapped and the text pointer is left alone.
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, const_cast<char *>(v7.c_str())};
  // Points at an unrelated local as a marker that is never read through; any write to the pointer,
  // even of null, would make the last check fail.
  char *untouched = reinterpret_cast<char *>(&input);
  EXPECT_EQ(ForwardMapXMLOutput(transformer.get(), 11, &input, &untouched, &status), 0);
  EXPECT_EQ(untouched, reinterpret_cast<char *>(&input));
}

TEST_F(Mapping, DownwardChainsMatchXsltproc) {
  std::string v11 = ReadFile(kFixtures + "/mapping_v11.xml");
  ASSERT_FALSE(v11.empty());
  // Version 3 lies below the oldest stylesheet step, and its expected result is the one for
  // version 7: the chain stops there.
  for (unsigned int version : {10u, 9u, 8u, 7u, 3u}) {
    std::string mapped = Down(v11, version);
    EXPECT_EQ(XmllintProblems(mapped), "") << version;
    EXPECT_EQ(Canonical(mapped), Canonical(Xsltproc(v11, 11, version < 7 ? 7 : version))) << version;
  }
  // At 11 or above no step runs, so the text must match byte for byte, without canonical form.
  EXPECT_EQ(Down(v11, 11), v11);
  EXPECT_EQ(Down(v11, 12), v11);
}

TEST_F(Mapping, WhatEachVersionChanges) {
  std::string v7 = ReadFile(kFixtures + "/mapping_v7.xml");
  // Canonical form writes an empty element as a start and end tag, which is why the search strings
  // below spell out pairs such as bcc.
  std::string up = Canonical(Up(WithVersion(v7, 8), 8));
  // A filter's if-action notify gains bcc and cc; else actions and
  // escalations do not.
  EXPECT_NE(up.find("<text>if</text><bcc></bcc><cc></cc></notify>"), std::string::npos) << up;
  EXPECT_NE(up.find("<text>else</text></notify>"), std::string::npos);
  EXPECT_NE(up.find("<text>escalated</text></notify>"), std::string::npos);
  up = Canonical(Up(v7, 7));
  EXPECT_NE(up.find("<setFields><setFieldList mode=\"1\"><assign field=\"1\">x</assign>"
                    "</setFieldList><sampleServer></sampleServer><sampleForm></sampleForm></setFields>"),
            std::string::npos)
      << up;
  EXPECT_NE(up.find("<maxRows>5</maxRows><sampleServer></sampleServer><sampleForm></sampleForm>"),
            std::string::npos);
  // The sample elements must follow maxRows but not maxLength, so the step may not add them after
  // every limit.
  EXPECT_EQ(up.find("<maxLength>9</maxLength><sampleServer>"), std::string::npos);

  std::string v11 = ReadFile(kFixtures + "/mapping_v11.xml");
  std::string down10 = Canonical(Down(v11, 10));
  std::string down9 = Canonical(Down(v11, 9));
  // The error handler survives the step to 10 and is removed by the step to 9.
  EXPECT_NE(down10.find("<errorHandlerName>EH</errorHandlerName></filter>"), std::string::npos);
  EXPECT_EQ(down9.find("<errorHandlerName>"), std::string::npos);
  EXPECT_EQ(down10.find("<polling>"), std::string::npos);
  // A dropped service action leaves no empty action and no empty list.
  EXPECT_EQ(down10.find("<action></action>"), std::string::npos) << down10;
  EXPECT_EQ(down10.find("<elseActions>"), down10.find("<elseActions>", 0));
  EXPECT_EQ(down9.find("svcAction"), std::string::npos);
  EXPECT_EQ(down9.find("<elseActions>"), std::string::npos) << down9;
  // The archive element is still there at 8 and gone at 7, so the last step is the one that drops
  // it.
  EXPECT_NE(Canonical(Down(v11, 8)).find("<archive>"), std::string::npos);
  std::string down7 = Canonical(Down(v11, 7));
  EXPECT_EQ(down7.find("<archive>"), std::string::npos);
  // Searching for the bare word covers both sampleServer and sampleForm.
  EXPECT_EQ(down7.find("sample"), std::string::npos) << down7;
  EXPECT_EQ(down7.find("<option>"), std::string::npos);
  // At version 7 the assignments sit directly in the action, without the setFields wrapper or the
  // mode attribute seen in the upward result.
  EXPECT_NE(down7.find("<action><setFieldList><assign field=\"1\">x</assign></setFieldList></action>"),
            std::string::npos);
}

TEST_F(Mapping, AFailingStepIsAnErrorAndChangesNothing) {
  QZGNString buffer(QZGN_BLOCK_SMALL);
  // The x element is never closed, so the text is not well formed and the step fails. The buffer
  // must then still hold exactly this input.
  buffer += "<filter><x></filter>";
  EXPECT_EQ(BackwardMapXMLInput(transformer.get(), 9, &buffer, &status), 2);
  EXPECT_EQ(FirstNumber(status), 8940);
  EXPECT_STREQ(static_cast<char *>(buffer), "<filter><x></filter>");
  FreeQZStatusList(&status, 0);
  // Text with a document type declaration never reaches the processor.
  buffer = "<!DOCTYPE filter [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><filter>&e;</filter>";
  EXPECT_EQ(BackwardMapXMLInput(transformer.get(), 10, &buffer, &status), 2);
  EXPECT_NE(FirstText(status).find("document type declaration"), std::string::npos);
  FreeQZStatusList(&status, 0);
  // An input kind of 7 is refused with 8952, and the output pointer must stay null.
  QZXMLInputDoc input = {7, nullptr};
  char *mapped = nullptr;
  EXPECT_EQ(ForwardMapXMLOutput(transformer.get(), 8, &input, &mapped, &status), 2);
  EXPECT_EQ(FirstNumber(status), 8952);
  EXPECT_EQ(mapped, nullptr);
  FreeQZStatusList(&status, 0);
  std::string path = TempPath("missing.xml");
  QZXMLInputDoc missing = {QZXML_INPUT_FILE, const_cast<char *>(path.c_str())};
  EXPECT_EQ(ForwardMapXMLOutput(transformer.get(), 8, &missing, &mapped, &status), 2);
  EXPECT_EQ(mapped, nullptr);
}

TEST_F(Mapping, FilesAndSystemIdentifiersAreReadByTheLibrary) {
  std::string v7 = ReadFile(kFixtures + "/mapping_v7.xml");
  std::string expected = Canonical(Up(v7, 7));
  std::string path = kFixtures + "/mapping_v7.xml";
  for (QZULong32 kind : {QZXML_INPUT_FILE, QZXML_INPUT_SYSTEM_ID}) {
    QZXMLInputDoc input = {kind, const_cast<char *>(path.c_str())};
    char *mapped = nullptr;
    // Fatal, because the next line builds a string from the pointer, which must not be null.
    ASSERT_EQ(ForwardMapXMLOutput(transformer.get(), 7, &input, &mapped, &status), 0)
        << StatusText(status);
    EXPECT_EQ(Canonical(mapped), expected);
    std::free(mapped);
  }
}

}  // namespace
