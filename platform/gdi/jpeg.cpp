// JPEG decoding and encoding through libjpeg.
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace platform {
namespace {

// Turns JPEG bytes into a 24-bit top-down bitmap and a bitmap's pixels into JPEG bytes. libjpeg's
// error_exit must not return, so OnError formats the message and jumps back to the setjmp in
// DecodeInto or EncodeFrom, which destroys the libjpeg object and returns false. DecodeJPEG and
// EncodeJPEG wrap these two and keep the strings and vectors on their own side of the jump. base
// must stay the first member of ErrorManager, since OnError casts its address back to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void Silent(j_common_ptr) {}

// Warnings (level -1) are stops: a stream cut short or damaged would
// otherwise decode into grey rows.
void WarningsStop(j_common_ptr info, int level) {
  // A warning thus takes the path of a fatal error and its text becomes the reason reported.
  // Levels from 0 up are trace messages and are dropped.
  if (level < 0) OnError(info);
}

// Huffman coding spends at least one bit on every 8 x 8 block of a
// component (its DC difference), so a file shorter than that cannot hold the
// image. Arithmetic coding has no such floor.
bool PlausibleSize(const jpeg_decompress_struct& info, std::size_t size) {
  if (info.arith_code) return true;
  unsigned long long fewest = ~0ull;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    // The component with the fewest blocks sets the bound. A 1600 x 1600 image with chroma halved
    // both ways has 100 x 100 chroma blocks, so it needs at least 10000 / 8 = 1250 bytes.
    fewest = std::min(fewest, static_cast<unsigned long long>(comp.width_in_blocks) * comp.height_in_blocks);
  }
  return fewest / 8 <= size;
}

// The prefix "bad JPEG image: " takes 16 characters, so a libjpeg message of full length still
// fits.
constexpr std::size_t MessageSize = JMSG_LENGTH_MAX + 16;

// Decodes into caller-owned memory; no C++ objects live across the jump.
// message (MessageSize bytes) receives the reason of a failure.
bool DecodeInto(const std::uint8_t* data, std::size_t size, HBITMAP* out, char* message) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.output_message = Silent;
  err.base.emit_message = WarningsStop;
  // Set after setjmp and read after the jump: without volatile its value there would be
  // indeterminate.
  HBITMAP volatile bmp = nullptr;
  if (setjmp(err.jump)) {
    std::snprintf(message, MessageSize, "bad JPEG image: %s", err.message);
    jpeg_destroy_decompress(&info);
    if (bmp) DeleteObject(bmp);
    return false;
  }
  jpeg_create_decompress(&info);
  // libjpeg's own buffers (whole-image coefficients of progressive files)
  // stay within the bitmap limit too.
  info.mem->max_memory_to_use = static_cast<long>(MaxBitmapBytes);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Gives the blue, green, red byte order of a 24-bit DIB, so rows are decoded in place. It must
  // follow jpeg_read_header, which sets a default.
  info.out_color_space = JCS_EXT_BGR;
  // Works out the output size early, so that both checks below run before the large allocations.
  jpeg_calc_output_dimensions(&info);
  const char* refusal = nullptr;
  if (!gdi::BitmapSizeAllowed(info.output_width, info.output_height, 24))
    refusal = "JPEG image too large";
  else if (!PlausibleSize(info, size))
    refusal = "bad JPEG image: the data is too short for its size";
  if (refusal) {
    std::strcpy(message, refusal);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  void* bits = nullptr;
  bmp = gdi::NewTopDownDIB(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                           24, &bits);
  if (!bmp) {
    std::strcpy(message, "out of memory");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Rows are padded to 4 bytes: width 5 is 120 bits, (120 + 31) / 32 = 4 words, 16 bytes.
  std::size_t stride = ((info.output_width * 24 + 31) / 32) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = static_cast<JSAMPROW>(bits) + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // This can still jump to the handler, so *out is set only afterwards, while the handler can
  // still delete bmp.
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *out = bmp;
  return true;
}

// rgb holds h rows of w three-byte pixels without padding. On success the caller must free *mem.
bool EncodeFrom(const std::uint8_t* rgb, int w, int h, int quality, unsigned char** mem,
                unsigned long* memSize) {
  jpeg_compress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.output_message = Silent;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, mem, memSize);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(w) * 3 * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

// The caller owns the returned bitmap and releases it with DeleteObject.
HBITMAP DecodeJPEG(const std::uint8_t* data, std::size_t size, std::string* error) {
  if (!data || size < 4) {
    if (error) *error = "not a JPEG image";
    return nullptr;
  }
  HBITMAP bmp = nullptr;
  char message[MessageSize] = {};
  if (!DecodeInto(data, size, &bmp, message)) {
    if (error) *error = message;
    return nullptr;
  }
  return bmp;
}

bool EncodeJPEG(HBITMAP bmp, int quality, std::vector<std::uint8_t>& out) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  if (!gdi::BitmapPixels(bmp, &w, &h, px) || w == 0 || h == 0) return false;
  std::vector<std::uint8_t> rgb(px.size() * 3);
  // 0x00336699 becomes the bytes 33 66 99; the top byte is dropped, as the output has three
  // components.
  for (std::size_t i = 0; i < px.size(); ++i) {
    rgb[3 * i] = (px[i] >> 16) & 0xFF;
    rgb[3 * i + 1] = (px[i] >> 8) & 0xFF;
    rgb[3 * i + 2] = px[i] & 0xFF;
  }
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  bool ok = EncodeFrom(rgb.data(), w, h, std::clamp(quality, 1, 100), &mem, &memSize);
  if (ok) out.assign(mem, mem + memSize);
  std::free(mem);
  return ok;
}

}  // namespace platform
