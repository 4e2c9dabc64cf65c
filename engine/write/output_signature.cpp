/*
 * Looks for the Pallix mark in a file's metadata: the core properties part of a zip package, or
 * the information dictionary of a PDF. Metadata that cannot be read counts as unmarked, so a
 * missing or damaged file gives false, not an error.
 */
#include "write/output_signature.h"

#include <zip.h>

#include <exception>
#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace pallix::engine {
namespace {

// The core properties part is a few hundred bytes; anything far larger is not ours.
constexpr zip_uint64_t kMaxCoreProperties = 64 * 1024;

std::string core_properties(const std::string& path) {
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &code), zip_discard);
  if (!archive) return {};
  zip_stat_t st;
  zip_stat_init(&st);
  // The size sets the buffer length below, so it must be both reported by the library and within
  // the limit before it is used.
  if (zip_stat(archive.get(), "docProps/core.xml", 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      st.size > kMaxCoreProperties)
    return {};
  // Declared after the archive so that it is closed first, while the archive it belongs to is
  // still open.
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> part(zip_fopen(archive.get(), "docProps/core.xml", 0), zip_fclose);
  if (!part) return {};
  std::string text(static_cast<std::size_t>(st.size), '\0');
  if (zip_fread(part.get(), text.data(), st.size) != static_cast<zip_int64_t>(st.size)) return {};
  return text;
}

}  // namespace

bool package_written_by_pallix(const std::string& path) {
  // The whole element is matched as text, so a longer name that merely contains the mark does not
  // count.
  const std::string wanted = "<cp:lastModifiedBy>" + std::string(kWrittenBy) + "</cp:lastModifiedBy>";
  return core_properties(path).find(wanted) != std::string::npos;
}

bool pdf_written_by_pallix(const std::string& path) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary()) return false;
    QPDFObjectHandle producer = info.getKey("/Producer");
    return producer.isString() && producer.getUTF8Value() == kWrittenBy;
  } catch (const std::exception&) {
    return false;  // a file that cannot be read cannot be shown to be ours
  }
}

}  // namespace pallix::engine
