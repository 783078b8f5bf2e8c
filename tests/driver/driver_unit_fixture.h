/*
 * The fixture of the driver's in-process tests: a control block for the
 * test thread whose input is a string of answer lines and whose output goes
 * to a temporary file that Output() reads back.
 */
#ifndef QZ_TESTS_DRIVER_UNIT_FIXTURE_H
#define QZ_TESTS_DRIVER_UNIT_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "driver.h"

namespace driver_test {

/* A control block for the test thread whose input is `answers` and whose
 * output goes to a temporary file. */
class DriverUnit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(EstablishThreadEnvironment()); }

  void SetUp() override {
    gQuietMode = 0;
    tcb_ = CreateThreadControlBlock();
    ASSERT_NE(tcb_, nullptr);
    tcb_->outputFile = tmpfile();
    ASSERT_NE(tcb_->outputFile, nullptr);
  }

  void TearDown() override { DestroyThreadControlBlock(); }

  void Answers(const std::string &text) {
    answers_ = text;
    tcb_->input[0] = fmemopen(&answers_[0], answers_.size(), "r");
  }

  /* What the thread printed since the last call. */
  std::string Output() {
    FILE *f = tcb_->outputFile;
    DriverFlushResults();
    fflush(f);
    long end = ftell(f);
    std::string text(static_cast<size_t>(end), '\0');
    rewind(f);
    size_t got = fread(&text[0], 1, text.size(), f);
    text.resize(got);
    rewind(f);
    if (ftruncate(fileno(f), 0) != 0) text += "<truncate failed>";
    return text;
  }

  ThreadControlBlock *tcb_ = nullptr;
  std::string answers_;
};

}  // namespace driver_test

#endif
