/*
 * Turns the input a user names into the list of PDFs to convert, and gives each a place in the
 * work and a name for its output. A path that is not a folder goes through as it is, while a
 * folder is listed, filtered, cleared of marked copies and sorted, with links that lead outside
 * set apart with a reason. Names are compared through one lower-casing helper, so case never
 * decides what counts as a PDF, a copy or a taken name. Failures come back as sentences, not
 * exceptions, wherever an error code is passed.
 */
#include "job/inputs.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numeric>
#include <system_error>

namespace pallix::engine {
namespace fs = std::filesystem;
namespace {

std::string folded(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes of accented names would be where char is signed.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The length test comes first: for a shorter name the subtraction would wrap around and substr
// would throw.
bool ends_with_pdf(std::string_view name) { return name.size() >= 4 && folded(name.substr(name.size() - 4)) == ".pdf"; }

std::string_view file_name(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "a.checked.pdf" is our own copy of "a.pdf" only while "a.pdf" stands beside it;
// alone, it is just a file the user named that way.
void drop_marked_copies(std::vector<std::string>& names) {
  // All names are collected before any is erased, so the result does not depend on listing order.
  // With "a.pdf", "a.checked.pdf" and "a.checked.checked.pdf" present, both copies go, though the
  // second one's original is itself erased.
  std::set<std::string> folded_names;
  for (const std::string& name : names) folded_names.insert(folded(name));
  std::erase_if(names, [&](const std::string& name) {
    const std::string f = folded(name);
    if (!f.ends_with(kMarkedCopySuffix)) return false;
    return folded_names.contains(f.substr(0, f.size() - kMarkedCopySuffix.size()) + ".pdf");
  });
}

// Whether the entry's real place lies in the folder's real place; an entry
// whose real place cannot be found is not known to lie inside.
bool leads_inside(const fs::path& entry, const fs::path& real_folder) {
  std::error_code ec;
  const fs::path real = fs::canonical(entry, ec);
  if (ec) return false;
  std::string prefix = real_folder.string();
  // Without the closing slash "/in" would also match "/input/a.pdf"; the root already ends in one.
  if (!prefix.ends_with('/')) prefix += '/';
  return real.string().starts_with(prefix);
}

}  // namespace

// Trailing slashes are stripped down to one character, so "/" survives: "/out//" and "a.xlsx" give
// "/out/a.xlsx". An empty folder gives "/a.xlsx".
std::string join_path(std::string_view folder, std::string_view name) {
  std::string out(folder);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::expected<Inputs, std::string> find_inputs(const std::string& input) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(input, ec);
  if (ec) return std::unexpected("Cannot resolve the input path " + input + ": " + ec.message() + ".");
  Inputs found;
  found.path = absolute.string();

  const fs::file_status status = fs::status(absolute, ec);  // follows links
  if (status.type() == fs::file_type::directory) {
    found.folder = true;
    const fs::path real_folder = fs::canonical(absolute, ec);
    if (ec) return std::unexpected("Cannot resolve the folder " + found.path + ": " + ec.message() + ".");
    std::vector<std::string> names;
    std::set<std::string> outside;
    for (fs::directory_iterator it(absolute, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with('.') || !ends_with_pdf(name)) continue;
      // A separate error code, so that one entry whose type cannot be read is passed over without
      // ending the listing, which stops on `ec`.
      std::error_code type_ec;
      // The test follows links: a link to a regular file passes, a dangling one does not.
      if (!it->is_regular_file(type_ec)) continue;  // a folder named x.pdf is not a PDF
      if (it->is_symlink(type_ec) && !leads_inside(it->path(), real_folder)) outside.insert(name);
      names.push_back(name);
    }
    // A failed step also ends the loop, so only this check tells a broken listing from a finished
    // one.
    if (ec) return std::unexpected("Cannot list the folder " + found.path + ": " + ec.message() + ".");
    // Runs while links to outside are still among the names, so such a link called "a.pdf" still
    // marks "a.checked.pdf" as a copy.
    drop_marked_copies(names);
    std::ranges::sort(names);
    for (const std::string& name : names) {
      const std::string path = join_path(found.path, name);
      if (!outside.contains(name)) {
        found.pdfs.push_back(path);
        continue;
      }
      found.skipped.push_back(
          {path, "Not converted: " + name + " is a link to a file outside the folder " + found.path + "."});
    }
    return found;
  }
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none)
    return std::unexpected("There is no file or folder at " + found.path + ".");
  // Anything else that exists is tried as a PDF; reading it says what is wrong.
  found.pdfs.push_back(found.path);
  return found;
}

// Earlier claims decide the result, so the order of calls matters. After "a" and "a (2)" are
// taken, another "a.pdf" becomes "a (3)", while "a (2).pdf" becomes "a (2) (2)". A file named just
// ".pdf" has no stem left and becomes "converted".
std::string OutputNames::claim(std::string_view input_path) {
  std::string_view name = file_name(input_path);
  if (ends_with_pdf(name)) name.remove_suffix(4);
  const std::string stem(name.empty() ? "converted" : name);
  std::string candidate = stem;
  for (int n = 2; taken_.contains(folded(candidate)); ++n) candidate = stem + " (" + std::to_string(n) + ")";
  taken_.insert(folded(candidate));
  return candidate;
}

std::string file_name_of(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<int> largest_first(const std::vector<std::string>& pdfs) {
  std::vector<std::uintmax_t> sizes;
  for (const std::string& pdf : pdfs) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(pdf, failed);
    sizes.push_back(failed ? 0 : size);
  }
  std::vector<int> order(pdfs.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts the indices by the sizes they point to. Sizes 5, 9, 5 give 1, 0, 2; the stable sort
  // keeps the two equal files in their given order.
  std::ranges::stable_sort(order, std::greater{}, [&](int i) { return sizes[static_cast<std::size_t>(i)]; });
  return order;
}

}  // namespace pallix::engine
