/*
 * The image calls end to end against the stand-in: masks, the content
 * round trip, set without anything given, the create refusals, the
 * chunked get-multiple (contents cut from one stream, and a size list that
 * claims more bytes than came), and the refusal at an older protocol.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_images.h"

namespace {

using standintest::ApiSession;

class ImageCalls : public ApiSession {
 protected:
  void Begin(uint32_t version = 14) {
    StartAndOpen(version);
    standin::ServeImageCalls(server(), &seen_);
  }
  int Create(const char *name, const std::string &bytes, const char *type = "png") {
    QZImageDataStruct content = {static_cast<QZULong32>(bytes.size()),
                                 reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.data()))};
    return QZCreateImage(control(), name, &content, type, "a picture", "help", "Owner1", "diary", nullptr,
                         status());
  }
  uint32_t Last(std::vector<uint32_t> standin::ImagesSeen::*list) {
    std::lock_guard<std::mutex> hold(seen_.lock);
    return (seen_.*list).empty() ? 0xffffffffu : (seen_.*list).back();
  }
  standin::ImagesSeen seen_;
};

TEST_F(ImageCalls, CreateGetSetListDelete) {
  Begin();
  const std::string bytes("\x89PNG\0\x01\x02\xff", 8);
  ASSERT_EQ(Create("Logo", bytes), 0) << FirstMessage();
  EXPECT_EQ(Last(&standin::ImagesSeen::setMasks), 2u + 4 + 8 + 16 + 32 + 64);

  QZImageDataStruct content = {};
  char *type = nullptr, *sum = nullptr, *description = nullptr, *help = nullptr, *diary = nullptr;
  QZTimestamp stamp = 0;
  QZAccessNameType owner, changer;
  QZPropList props = {};
  ASSERT_EQ(QZGetImage(control(), "Logo", &content, &type, &stamp, &sum, &description, &help, owner, changer,
                       &diary, &props, status()),
            0);
  EXPECT_EQ(Last(&standin::ImagesSeen::getMasks), 511u);
  ASSERT_EQ(content.numItems, 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(content.bytes), 8), bytes);
  EXPECT_STREQ(type, "png");
  EXPECT_STREQ(sum, "8-624");
  EXPECT_STREQ(description, "a picture");
  EXPECT_STREQ(help, "help");
  EXPECT_STREQ(diary, "diary");
  EXPECT_STREQ(owner, "Owner1");
  EXPECT_STREQ(changer, "Demo");
  EXPECT_EQ(stamp, standin::kImageTimestamp);
  FreeQZImageDataStruct(&content, 0);
  for (char *t : {type, sum, description, help, diary}) free(t);

  /* Only the timestamp: mask 0, the timestamp still filled. */
  stamp = 0;
  ASSERT_EQ(QZGetImage(control(), "Logo", nullptr, nullptr, &stamp, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, status()),
            0);
  EXPECT_EQ(Last(&standin::ImagesSeen::getMasks), 0u);
  EXPECT_EQ(stamp, standin::kImageTimestamp);

  /* Nothing given still reaches the server, with mask 0; the same new
   * name travels empty. */
  ASSERT_EQ(QZSetImage(control(), "Logo", "Logo", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       status()),
            0);
  EXPECT_EQ(Last(&standin::ImagesSeen::setMasks), 0u);
  EXPECT_EQ(seen_.lastNewName, "");
  ASSERT_EQ(QZSetImage(control(), "Logo", "Logo 2", nullptr, "gif", nullptr, nullptr, nullptr, nullptr, nullptr,
                       status()),
            0);
  EXPECT_EQ(Last(&standin::ImagesSeen::setMasks), 1u + 4);

  ASSERT_EQ(Create("Other", "xyz"), 0);
  QZNameList names = {};
  ASSERT_EQ(QZGetListImage(control(), nullptr, 0, "gif", &names, status()), 0);
  ASSERT_EQ(names.numItems, 1u);
  EXPECT_STREQ(names.nameList[0], "Logo 2");
  EXPECT_EQ(seen_.listForms, 0u);
  FreeQZNameList(&names, 0);
  ASSERT_EQ(QZGetListImage(control(), nullptr, 0, nullptr, &names, status()), 0);
  EXPECT_EQ(names.numItems, 2u);
  EXPECT_EQ(seen_.listType, ""); /* no type travels as the empty text */
  FreeQZNameList(&names, 0);

  ASSERT_EQ(QZDeleteImage(control(), "Logo 2", 1, status()), 0);
  EXPECT_TRUE(seen_.lastDeleteRefs);
  EXPECT_EQ(QZDeleteImage(control(), "Logo 2", 0, status()), 2);
}

TEST_F(ImageCalls, RefusalsBeforeAnythingIsSent) {
  Begin();
  EXPECT_EQ(Create("Empty", ""), 2);
  EXPECT_EQ(FirstMessage(), 884);
  ClearStatus();
  EXPECT_EQ(Create("NoType", "abc", nullptr), 2);
  EXPECT_EQ(FirstMessage(), 885);
  ClearStatus();
  EXPECT_EQ(QZGetListImage(control(), nullptr, 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  EXPECT_TRUE(TraceOf(157).empty());
  EXPECT_TRUE(TraceOf(154).empty());
}

TEST_F(ImageCalls, GetMultipleReadsEveryListInOneReply) {
  Begin();
  ASSERT_EQ(Create("A", "0123456789"), 0);
  ASSERT_EQ(Create("B", "abcde"), 0);
  QZNameType wanted[3] = {"B", "Nope", "A"};
  QZNameList nameList = {3, wanted};
  QZBooleanList exists = {};
  QZNameList names = {};
  QZTextStringList types = {}, sums = {};
  QZPropListList props = {};
  QZImageDataList data = {};
  ASSERT_EQ(QZGetMultipleImages(control(), 0, &nameList, &exists, &names, &types, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &props, &sums, &data, status()),
            0)
      << FirstMessage();
  EXPECT_EQ(Last(&standin::ImagesSeen::multipleMasks), 1u + 2 + 4 + 512 + 1024 + 2048);
  ASSERT_EQ(data.numItems, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(data.imageDataList[0].bytes), 5), "abcde");
  EXPECT_EQ(data.imageDataList[1].numItems, 0u);
  EXPECT_EQ(data.imageDataList[1].bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(data.imageDataList[2].bytes), 10), "0123456789");
  ASSERT_EQ(types.numItems, 3u);
  EXPECT_STREQ(types.textStringList[2], "png");
  EXPECT_FALSE(exists.booleanList[1]);
  FreeQZBooleanList(&exists, 0);
  FreeQZNameList(&names, 0);
  FreeQZTextStringList(&types, 0);
  FreeQZTextStringList(&sums, 0);
  FreeQZPropListList(&props, 0);
  FreeQZImageDataList(&data, 0);
}

/* A stand-in handler that answers in pieces: the size list in the first
 * reply, the bytes of `chunks` one piece per reply. */
void ServeChunks(standin::StandIn &server, std::vector<uint32_t> sizes, std::vector<std::string> chunks,
                 std::vector<int32_t> *requestIds) {
  auto count = std::make_shared<size_t>(0);
  server.Serve(166, [=](standin::Call &call) {
    auto *in = static_cast<QzGetMultipleImages14In *>(call.request);
    auto *out = static_cast<QzGetMultipleImages14Out *>(call.reply);
    requestIds->push_back(in->control.requestId);
    const size_t n = (*count)++;
    if (n == 0) {
      auto *list = static_cast<uint32_t *>(calloc(sizes.size(), sizeof(uint32_t)));
      for (size_t i = 0; i < sizes.size(); ++i) list[i] = sizes[i];
      out->imageSizeList = QzUnsignedIntList{static_cast<uint32_t>(sizes.size()), list};
      auto *exists = static_cast<QzBoolean *>(calloc(sizes.size(), 1));
      for (size_t i = 0; i < sizes.size(); ++i) exists[i] = 1;
      out->existList = QzBooleanList{static_cast<uint32_t>(sizes.size()), exists};
    }
    if (n < chunks.size() && !chunks[n].empty()) {
      out->imageData_len = static_cast<uint32_t>(chunks[n].size());
      out->imageData_val = static_cast<char *>(malloc(chunks[n].size()));
      memcpy(out->imageData_val, chunks[n].data(), chunks[n].size());
    }
    out->control.requestId = 77;
    out->control.done = n + 1 >= chunks.size() ? 1 : 0;
    return true;
  });
}

TEST_F(ImageCalls, ChunksOfTenZeroAndFiveAreCutBySize) {
  Begin();
  std::vector<int32_t> ids;
  ServeChunks(server(), {4, 6, 5}, {"abcdefghij", "", "klmno"}, &ids);
  QZImageDataList data = {};
  QZBooleanList exists = {};
  ASSERT_EQ(QZGetMultipleImages(control(), 0, nullptr, &exists, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &data, status()),
            0)
      << FirstMessage();
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 77, 77}));
  ASSERT_EQ(data.numItems, 3u);
  const char *expect[3] = {"abcd", "efghij", "klmno"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(data.imageDataList[i].numItems, strlen(expect[i]));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(data.imageDataList[i].bytes), strlen(expect[i])), expect[i]);
  }
  EXPECT_EQ(exists.numItems, 3u);
  FreeQZImageDataList(&data, 0);
  FreeQZBooleanList(&exists, 0);
}

TEST_F(ImageCalls, SizesBeyondTheBytesThatCameAreRefused) {
  Begin();
  std::vector<int32_t> ids;
  ServeChunks(server(), {10, 10}, {"abcdefghij", "klmno"}, &ids);
  QZImageDataList data = {};
  EXPECT_EQ(QZGetMultipleImages(control(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &data, status()),
            2);
  EXPECT_EQ(FirstMessage(), 9009);
  EXPECT_EQ(data.numItems, 0u);
}

TEST_F(ImageCalls, OlderServersAreNotAsked) {
  Begin(12);
  char *type = nullptr;
  EXPECT_EQ(QZGetImage(control(), "Logo", nullptr, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 288);
  EXPECT_TRUE(TraceOf(155).empty());
  EXPECT_EQ(type, nullptr);
}

}  // namespace
