/*
 * Turns a package's picture descriptions into one output file, either an image pack or a zip of
 * PNG files. run() loads the style files and descriptions, checks the rules that span several
 * documents, draws the pictures on several threads and then writes the results. The loading and
 * drawing stages collect their errors in one shared list, which is tested before drawing and again
 * before writing, so one run can report many errors and a reported one stops it before any output
 * is touched. The jobs carry each picture from the checks through drawing to writing.
 */
#include "PackageBuilder.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "Description.h"
#include "Diagnostics.h"
#include "Painter.h"
#include "SourceFile.h"
#include "StyleSet.h"
#include "zipwriter/ZipWriter.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;
using docgen::Description;
using docgen::Diagnostics;
using docgen::Kind;
using docgen::Object;
using docgen::SourceFile;

// Cairo hands over the encoded PNG in pieces, and closure is the string that collects them in
// order.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Writes the most significant byte first, whatever the byte order of the machine: 300 becomes 00
// 00 01 2C.
void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

bool writeFile(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The bytes go to a neighbouring temporary file that is then renamed over the target, so a
  // reader does not meet a half-written file, and a failed write leaves the old one in place.
  const fs::path temporary = path.string() + ".tmp";
  {
    // The enclosing block closes the stream, and so flushes its buffer, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  fs::rename(temporary, path, ec);
  return !ec;
}

std::string depfileEscape(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// The pointers lead into the documents and style sets that run() owns, so a job must not outlive
// that call. png stays empty until a drawing thread fills it.
struct Job {
  const Description* document;
  const Object* sprite;
  const StyleSet* styles;
  std::string png;
};

}  // namespace

// Puts all the sizes ahead of the picture bytes, so a reader can work out each offset from the
// table. Two pictures of 10 and 20 bytes give a 24-byte head (8 plus 2 times 8), with the pictures
// at offsets 24 and 34.
std::string PackageBuilder::imagePack(const std::vector<std::string>& pictures) {
  std::string out = "QEP0";
  putU32(out, std::uint32_t(pictures.size()));
  for (const auto& p : pictures) {
    putU32(out, std::uint32_t(p.size()));
    putU32(out, 0);
  }
  for (const auto& p : pictures) out += p;
  return out;
}

int PackageBuilder::run(const PackageOptions& options) {
  Diagnostics diagnostics;
  Locator locator;
  std::vector<std::string> read;  // every file read, for the depfile

  // The art library.
  std::vector<std::unique_ptr<SourceFile>> files;
  StyleSet library;
  for (const std::string& path : options.library) {
    auto file = SourceFile::load(path, diagnostics);
    read.push_back(path);
    if (!file) continue;
    if (std::string_view(file->root().name()) != "styles") {
      diagnostics.error(path, file->lineOf(file->root()), "a style file has the root element <styles>");
      continue;
    }
    library.add(file->root(), *file, diagnostics);
    locator.add(*file);
    // Moving the pointer leaves the loaded file at the same address, and the list keeps it alive
    // until run() returns, past the drawing.
    files.push_back(std::move(file));
  }

  // The descriptions, and the style files they include (each read once).
  std::vector<std::unique_ptr<Description>> documents;
  for (const std::string& path : options.descriptions) {
    read.push_back(path);
    if (auto d = Description::load(path, diagnostics)) documents.push_back(std::move(d));
  }
  // Keyed by path, so a style file included by several documents is loaded once and its set is
  // shared.
  std::map<std::string, std::unique_ptr<StyleSet>> included;
  std::vector<std::unique_ptr<StyleSet>> documentStyles;
  std::map<const Description*, const StyleSet*> stylesOf;
  for (const auto& d : documents) {
    locator.add(d->source());
    auto own = std::make_unique<StyleSet>();
    for (const pugi::xml_node& s : d->styles()) own->add(s, d->source(), diagnostics);
    for (const docgen::Include& inc : d->includes()) {
      auto it = included.find(inc.path);
      if (it == included.end()) {
        read.push_back(inc.path);
        auto set = std::make_unique<StyleSet>();
        // Load errors go to a separate list, so that the first of them can be reported at the line
        // of the include.
        Diagnostics quiet;
        auto file = SourceFile::load(inc.path, quiet);
        if (!file) {
          diagnostics.error(d->path(), inc.line, "cannot include " + inc.path + ": " +
                                                     (quiet.lines().empty() ? "" : quiet.lines().front()));
        } else if (std::string_view(file->root().name()) != "styles") {
          diagnostics.error(inc.path, file->lineOf(file->root()), "a style file has the root element <styles>");
        } else {
          set->add(file->root(), *file, diagnostics);
          locator.add(*file);
          files.push_back(std::move(file));
        }
        set->addParent(&library);
        // A set is stored even when its file failed to load, so further documents including the
        // same path do not repeat the error.
        it = included.emplace(inc.path, std::move(set)).first;
      }
      own->addParent(it->second.get());
    }
    own->addParent(&library);
    // The set lives on the heap, so this pointer stays valid when its owner moves into
    // documentStyles on the next line.
    stylesOf[d.get()] = own.get();
    documentStyles.push_back(std::move(own));
  }

  // What only the whole package shows.
  std::map<std::string, const Description*> byName;
  for (const auto& d : documents) {
    if (d->package() != options.package)
      diagnostics.error(d->path(), d->source().lineOf(d->source().root()),
                        "the document belongs to the package \"" + d->package() + "\", not \"" + options.package + "\"");
    byName[d->name()] = d.get();
  }
  // The first document sets the format that the others are compared with.
  const bool imagePack = !documents.empty() && documents.front()->imagePack();
  for (const auto& d : documents)
    if (d->imagePack() != imagePack)
      diagnostics.error(d->path(), d->source().lineOf(d->source().root()),
                        "all documents of the package \"" + options.package + "\" must have the same format");
  if (imagePack && documents.size() > 1)
    diagnostics.error(documents[1]->path(), documents[1]->source().lineOf(documents[1]->source().root()),
                      "an image pack holds the pictures of one document; \"" + options.package + "\" has " +
                          std::to_string(documents.size()));
  std::map<std::string, std::pair<const Description*, const Object*>> owners;
  std::vector<Job> jobs;
  for (const auto& d : documents) {
    for (const Object& o : d->objects()) {
      if (o.kind != Kind::Sprite) continue;
      if (o.ownPicture) {
        // Asset ids must be unique across the package because they become the file names in the
        // zip. emplace keeps the first owner, which the error then names.
        auto [it, inserted] = owners.emplace(o.assetId, std::make_pair(d.get(), &o));
        if (!inserted)
          diagnostics.error(d->path(), o.line,
                            "the asset id \"" + o.assetId + "\" is also the id of " + it->second.second->name + " in " +
                                it->second.first->name());
        else
          jobs.push_back({d.get(), &o, stylesOf[d.get()], {}});
        continue;
      }
      if (o.sameAsDocument.empty()) continue;
      const std::string ref = o.sameAsDocument + ":" + o.sameAsObject;
      auto other = byName.find(o.sameAsDocument);
      if (other == byName.end()) {
        diagnostics.error(d->path(), o.line,
                          "`" + o.name + "` shares the picture of \"" + ref + "\", but " + o.sameAsDocument +
                              " is not a document of the package \"" + options.package + "\"");
        continue;
      }
      const Object* target = other->second->find(o.sameAsObject);
      if (!target || target->kind != Kind::Sprite) {
        diagnostics.error(d->path(), o.line,
                          "`" + o.name + "` shares the picture of \"" + ref + "\", which is not a picture of " +
                              o.sameAsDocument);
      } else if (!target->ownPicture) {
        // Sharing goes one step only: the target must own its picture, so there are no chains or
        // circles to follow.
        diagnostics.error(d->path(), o.line,
                          "`" + o.name + "` shares the picture of \"" + ref + "\", which shows the picture \"" +
                              target->assetId + "\"; name that one");
      } else if (o.sizeGiven && (o.width != target->width || o.height != target->height)) {
        diagnostics.error(d->path(), o.line,
                          "`" + o.name + "` is " + std::to_string(int(o.width)) + " x " + std::to_string(int(o.height)) +
                              " but shares the picture of \"" + ref + "\", which is " +
                              std::to_string(int(target->width)) + " x " + std::to_string(int(target->height)));
      }
    }
  }
  if (!diagnostics.ok()) {
    diagnostics.print();
    return 1;
  }

  // Draw, side by side.
  Painter painter(locator, diagnostics);
  // Each thread takes the next index from this counter, so a job belongs to exactly one thread and
  // its png can be written without a lock. The jobs vector must not grow or shrink meanwhile.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      cairo_surface_t* surface = painter.draw(*jobs[i].document, *jobs[i].sprite, *jobs[i].styles);
      if (!surface) continue;
      std::string png;
      if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS)
        diagnostics.error(jobs[i].document->path(), jobs[i].sprite->line,
                          "cannot encode the picture " + jobs[i].sprite->assetId);
      jobs[i].png = std::move(png);
      cairo_surface_destroy(surface);
    }
  };
  // Zero or less means one thread per hardware thread; hardware_concurrency() may return 0 when it
  // cannot tell, hence the lower bound of 1.
  int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  // More threads than pictures would idle. With 8 threads allowed and 3 jobs, 3 work: two from the
  // pool and the calling one.
  threads = std::max(1, std::min<int>(threads, int(jobs.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // All threads must be done before the errors and the png strings are read below.
  for (auto& t : pool) t.join();
  if (!diagnostics.ok()) {
    diagnostics.print();
    return 1;
  }

  // Write.
  const fs::path base = fs::path(options.dataDir) / options.package;
  if (imagePack) {
    std::vector<std::string> pictures;
    std::vector<const Job*> ordered;
    for (const Job& j : jobs) ordered.push_back(&j);
    // The pack stores no ids, so a picture is known only by its position, which has to follow
    // pictureIndex rather than the order of the objects.
    std::sort(ordered.begin(), ordered.end(),
              [](const Job* a, const Job* b) { return a->sprite->pictureIndex < b->sprite->pictureIndex; });
    for (const Job* j : ordered) pictures.push_back(j->png);
    if (!writeFile(base.string() + ".qep", PackageBuilder::imagePack(pictures))) {
      std::fprintf(stderr, "artgen: cannot write %s.qep\n", base.string().c_str());
      return 1;
    }
  } else {
    zipwriter::ZipWriter zip;
    for (const Job& j : jobs)
      if (!zip.add(j.sprite->assetId + ".png", j.png)) {
        std::fprintf(stderr, "artgen: %s\n", zip.error().c_str());
        return 1;
      }
    std::error_code ec;
    // An error here is not tested, since the write that follows fails and reports it.
    fs::create_directories(base.parent_path(), ec);
    if (!zip.write(base)) {
      std::fprintf(stderr, "artgen: cannot write %s: %s\n", base.string().c_str(), zip.error().c_str());
      return 1;
    }
  }
  if (!options.pngDir.empty())
    for (const Job& j : jobs)
      if (!writeFile(fs::path(options.pngDir) / (j.sprite->assetId + ".png"), j.png)) {
        std::fprintf(stderr, "artgen: cannot write into %s\n", options.pngDir.c_str());
        return 1;
      }
  if (!options.depfile.empty()) {
    // The target must be the file written above: with the .qep ending for an image pack, without
    // an ending for a zip. After it come the style files, descriptions and includes, so that a
    // change to one of them triggers a rebuild.
    std::string dep = depfileEscape(imagePack ? base.string() + ".qep" : base.string()) + ":";
    for (const auto& r : read) dep += " \\\n  " + depfileEscape(fs::absolute(r).lexically_normal().string());
    dep += "\n";
    if (!writeFile(options.depfile, dep)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", options.depfile.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace artgen
