// Decoding pictures from bytes with SDL_image, and refusing bytes that are not a usable picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/ImageDecoder.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/system/Trace.h"

using namespace platform;

namespace {

// Collects trace lines for as long as it lives, then puts the former sink back. It appends without
// a lock, so the threaded test below installs a sink of its own.
struct TraceLog {
  std::vector<std::string> lines;
  TraceSink previous;
  TraceLog() { previous = setTraceSink([this](const std::string& l) { lines.push_back(l); }); }
  ~TraceLog() { setTraceSink(previous); }
};

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Test processes may run side by side: each writes its own files.
std::string tempPath(const std::string& name) {
  return std::string(TEST_BINARY_DIR) + "/" + std::to_string(getpid()) + "-" + name;
}

// A small picture with distinct pixels, including partial and zero alpha.
std::shared_ptr<BitmapData> sample() {
  // Pixels are ARGB, row by row: the second value is (1, 0) and the last one (2, 1), positions
  // that later tests read back.
  return std::make_shared<BitmapData>(
      3, 2, std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xC0123456});
}

// Goes through a file because savePng writes to a path. The name is the same on each call within a
// process, so the threaded test makes its bytes before starting any thread.
std::string pngBytes(const BitmapData& b) {
  std::string path = tempPath("codec-sample.png");
  EXPECT_TRUE(savePng(b, path));
  std::string bytes = readFile(path);
  std::remove(path.c_str());
  return bytes;
}

std::string jpegBytes(int w, int h, std::uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // A null rectangle fills the whole surface, and the OR makes the colour opaque.
  SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
  std::string path = tempPath("codec-sample.jpg");
  EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  std::string bytes = readFile(path);
  std::remove(path.c_str());
  return bytes;
}

void putBe32(std::string& s, std::size_t at, std::uint32_t v) {
  // Most significant byte first, as PNG stores its numbers: 100000 is 0x000186A0 and becomes 00 01
  // 86 A0.
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (24 - 8 * i)) & 255);
}

// The offset of the first SOFn marker's height field in a JPEG.
std::size_t jpegFrameSizeAt(const std::string& j) {
  // Starts past the two-byte start marker. After the frame marker come two length bytes and one
  // precision byte, which puts the height at i + 5 and the width right behind it.
  for (std::size_t i = 2; i + 9 < j.size(); ++i)
    if (std::uint8_t(j[i]) == 0xFF && std::uint8_t(j[i + 1]) >= 0xC0 && std::uint8_t(j[i + 1]) <= 0xC2) return i + 5;
  return std::string::npos;
}

struct Restore {
  // One call both removes the installed decoder and remembers it, so a test holding this starts
  // without any decoder.
  ImageDecoderFn previous = setImageDecoder(nullptr);
  ~Restore() { setImageDecoder(previous); }
};

}  // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndItsAlpha) {
  auto original = sample();
  std::string bytes = pngBytes(*original);
  ASSERT_EQ(imageFormatOf(bytes), ImageFormat::Png);
  auto decoded = decodeImageWithSdl(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 3);
  ASSERT_EQ(decoded->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint32_t want = original->getPixel32(x, y), got = decoded->getPixel32(x, y);
      // A fully transparent pixel shows no colour, so only its alpha has to survive.
      if (alphaOf(want) == 0) EXPECT_EQ(alphaOf(got), 0) << x << "," << y;
      else EXPECT_EQ(got, want) << x << "," << y;
    }
}

std::string fromHex(const char* hex) {
  std::string out;
  // Reads two digits at a time and stops at the end of the string; a single digit left over is
  // ignored.
  for (const char* p = hex; p[0] && p[1]; p += 2) out.push_back(char(std::stoi(std::string(p, 2), nullptr, 16)));
  return out;
}

// Straight alpha means that colours are not scaled by alpha: half-transparent green must come back
// as 0x8000FF00, where premultiplied data would give 0x80008000.
TEST(ImageCodec, PalettedAndGreyPngsDecodeToStraightAlphaArgb) {
  struct Case {
    const char* what;
    const char* hex;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {"palette with per-entry alpha",
       "89504e470d0a1a0a0000000d49484452000000030000000108030000002c3ee48600000009504c5445ff000000ff000000ff2d4acd"
       "8a0000000374524e53ff80007f6d68780000000c49444154789c6360606402000008000436e0b0a60000000049454e44ae426082",
       {0xFFFF0000, 0x8000FF00, 0x00000000}},
      {"grey with alpha",
       "89504e470d0a1a0a0000000d49484452000000020000000108040000005e2bb7010000000d49444154789c6338f1dfc801000"
       "6c6023a57aaa3450000000049454e44ae426082",
       {0xFFC8C8C8, 0x40323232}},
  };
  for (const Case& c : cases) {
    auto decoded = decodeImageWithSdl(fromHex(c.hex));
    ASSERT_TRUE(decoded) << c.what;
    // Only row 0 is compared, so the number of listed pixels is also the expected width.
    ASSERT_EQ(decoded->width(), int(c.pixels.size())) << c.what;
    for (int x = 0; x < decoded->width(); ++x) {
      std::uint32_t got = decoded->getPixel32(x, 0), want = c.pixels[std::size_t(x)];
      if (alphaOf(want) == 0) EXPECT_EQ(alphaOf(got), 0) << c.what << " pixel " << x;
      else EXPECT_EQ(got, want) << c.what << " pixel " << x;
    }
  }
}

TEST(ImageCodec, JpegDecodesOpaqueWithTheColourItWasSavedWith) {
  std::string bytes = jpegBytes(16, 8, 0x3070B0);
  ASSERT_EQ(imageFormatOf(bytes), ImageFormat::Jpeg);
  int w = 0, h = 0;
  ASSERT_TRUE(imageHeaderSize(bytes, w, h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  auto decoded = decodeImageWithSdl(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 16);
  ASSERT_EQ(decoded->height(), 8);
  std::uint32_t p = decoded->getPixel32(8, 4);
  EXPECT_EQ(alphaOf(p), 255);
  // JPEG is lossy, so each channel may be off by 4: red 0x30 is 48, and 44 to 52 passes.
  EXPECT_NEAR(redOf(p), 0x30, 4);
  EXPECT_NEAR(greenOf(p), 0x70, 4);
  EXPECT_NEAR(blueOf(p), 0xB0, 4);
}

TEST(ImageCodec, DecodeImageUsesTheInstalledDecoder) {
  Restore restore;
  std::string bytes = pngBytes(*sample());
  {
    TraceLog log;
    EXPECT_EQ(decodeImage(bytes), nullptr);
    EXPECT_EQ(log.lines.size(), 1u) << "no decoder installed";
  }
  installSdlImageDecoder();
  auto decoded = decodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->getPixel32(1, 0), 0xFF00FF00u);
  // A decoder that throws is contained.
  setImageDecoder([](const std::string&) -> std::shared_ptr<BitmapData> { throw std::runtime_error("boom"); });
  // A fresh log, since the first one ended with its block; the single line counted here comes from
  // the throwing decoder.
  TraceLog log;
  EXPECT_EQ(decodeImage(bytes), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ImageCodec, DamagedTruncatedOversizeAndForeignBytesGiveNullAndOneTraceLine) {
  const std::string png = pngBytes(*sample());
  const std::string jpeg = jpegBytes(16, 8, 0x808080);
  std::size_t sof = jpegFrameSizeAt(jpeg);
  ASSERT_NE(sof, std::string::npos);

  // The signature takes 8 bytes and the chunk's length and type 4 each, so the width sits at 16
  // and the height at 20. The header's checksum is left as it was; imageHeaderSize is still
  // expected to read such bytes at the end of this test.
  auto pngSized = [&](std::uint32_t w, std::uint32_t h) {
    std::string s = png;
    putBe32(s, 16, w);
    putBe32(s, 20, h);
    return s;
  };
  // Two bytes per value, high byte first and height before width: 9000 is 0x2328 and is written as
  // 23 28.
  auto jpegSized = [&](int w, int h) {
    std::string s = jpeg;
    s[sof] = char(h >> 8);
    s[sof + 1] = char(h & 255);
    s[sof + 2] = char(w >> 8);
    s[sof + 3] = char(w & 255);
    return s;
  };
  std::string pngCorrupt = png;
  // Flips bits from byte 40 up to the last 12 bytes. The signature and header chunk, bytes 0 to
  // 32, and the closing chunk stay intact, so the damage can only be noticed past the header.
  for (std::size_t i = 40; i < pngCorrupt.size() - 12; ++i) pngCorrupt[i] = char(pngCorrupt[i] ^ 0x5A);

  // The sizes probe the limit of 8192 per side: 8193 is one too many in either direction, and 2^31
  // doesn't fit a signed 32-bit int. Cutting the JPEG at sof - 2 ends it inside the frame's length
  // field, before any dimensions.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "hello, not a picture"},
      {"GIF signature", "GIF89a\x01\x00\x01\x00\x00\x00\x00"},
      {"PNG signature only", png.substr(0, 8)},
      {"PNG cut inside the header", png.substr(0, 20)},
      {"PNG cut in the pixel data", png.substr(0, png.size() / 2)},
      {"PNG with damaged data", pngCorrupt},
      {"PNG stating 100000 x 100000", pngSized(100000, 100000)},
      {"PNG stating 8193 x 1", pngSized(8193, 1)},
      {"PNG stating 0 x 5", pngSized(0, 5)},
      {"PNG stating 2^31 x 1", pngSized(0x80000000u, 1)},
      {"JPEG start marker only", jpeg.substr(0, 3)},
      {"JPEG cut before the frame", jpeg.substr(0, sof - 2)},
      {"JPEG stating 9000 x 9000", jpegSized(9000, 9000)},
      {"JPEG stating 1 x 8193", jpegSized(1, 8193)},
  };
  for (const Case& c : cases) {
    // A new log for each case, so the count below belongs to that input alone.
    TraceLog log;
    EXPECT_EQ(decodeImageWithSdl(c.bytes), nullptr) << c.what;
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
  }
  // The limit itself is accepted (header only: the size check comes before decoding).
  int w = 0, h = 0;
  // Decoding this size would take 8192 x 8192 x 4 bytes, or 256 MiB, so only the header is read.
  ASSERT_TRUE(imageHeaderSize(pngSized(8192, 8192), w, h));
  EXPECT_EQ(w, 8192);
  EXPECT_EQ(h, 8192);
}

TEST(ImageCodec, DecodesOnSeveralThreadsAtOnce) {
  const std::string png = pngBytes(*sample());
  const std::string jpeg = jpegBytes(32, 32, 0x204080);
  const std::string broken = png.substr(0, png.size() / 2);
  std::mutex lock;
  int traced = 0;
  // Called from the decoding threads, possibly at the same moment, hence the lock around the
  // counter.
  TraceSink previous = setTraceSink([&](const std::string&) {
    std::lock_guard<std::mutex> hold(lock);
    ++traced;
  });
  // One slot per thread: each writes only its own element, so the counts need no lock.
  std::vector<int> good(8, 0);
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < 20; ++i) {
          auto a = decodeImageWithSdl(png);
          auto b = decodeImageWithSdl(jpeg);
          auto c = decodeImageWithSdl(broken);
          // A round counts only if both pictures decode properly and the truncated one is refused.
          if (a && a->getPixel32(2, 1) == 0xC0123456u && b && b->width() == 32 && !c) ++good[std::size_t(t)];
        }
      });
    // All threads must have ended before the sink, which refers to locals, is replaced and the
    // counts are read.
    for (auto& th : threads) th.join();
  }
  setTraceSink(previous);
  for (int g : good) EXPECT_EQ(g, 20);
  // Each of the 160 truncated decodes adds one line, and the good ones add none.
  EXPECT_EQ(traced, 8 * 20);
}

TEST(ImageCodec, SavePngRefusesEmptyPicturesAndBadPaths) {
  TraceLog log;
  BitmapData empty(0, 0);
  EXPECT_FALSE(savePng(empty, tempPath("empty.png")));
  // The directory doesn't exist and savePng must not create it; each of the two refusals leaves
  // one trace line.
  EXPECT_FALSE(savePng(*sample(), tempPath("missing/dir/x.png")));
  EXPECT_EQ(log.lines.size(), 2u);
}
