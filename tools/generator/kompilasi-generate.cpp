// Writes realistic submission files for the program of a level to compile:
//   kompilasi-generate --level fakultas --out demo --files 5
// See docs/generator.md for every option.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "generator/generator.h"

namespace {

// "512", "64K", "300M", "1G" (powers of 1024).
qint64 parseSize(const QString& text, bool* ok) {
  // Suffix letters are matched case-insensitively, and a trailing "B" is dropped first, so "64kb"
  // and "64K" both give 65536.
  QString s = text.trimmed().toUpper();
  qint64 unit = 1;
  if (s.endsWith(QLatin1Char('B'))) s.chop(1);
  if (s.endsWith(QLatin1Char('K'))) unit = 1024;
  if (s.endsWith(QLatin1Char('M'))) unit = 1024 * 1024;
  if (s.endsWith(QLatin1Char('G'))) unit = qint64(1024) * 1024 * 1024;
  if (unit > 1) s.chop(1);
  // Fractions are accepted: "1.5G" gives 1.5 × 1073741824 = 1610612736.
  const double v = s.toDouble(ok);
  // The cast truncates toward zero, so "0.3K" gives 307 bytes, not 307.2.
  return qint64(v * double(unit));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Writes realistic submission files for a compiling level."));
  parser.addHelpOption();
  const QCommandLineOption level({"l", "level"}, "Level that compiles the files: koordinator, universitas or fakultas.", "level", "fakultas");
  const QCommandLineOption out({"o", "out"}, "Folder the files are written to.", "folder");
  const QCommandLineOption files({"n", "files"}, "Number of files.", "count", "3");
  const QCommandLineOption total("total", "Write files until they total this size (e.g. 1G); overrides --files.", "size");
  const QCommandLineOption lecturers("lecturers", "Lecturers per faculty.", "count", "3");
  const QCommandLineOption faculties("faculties", "Faculties per university.", "count", "2");
  const QCommandLineOption semesters("semesters", "Semesters reported.", "count", "2");
  const QCommandLineOption startYear("start-year", "First academic year.", "year", "2015");
  const QCommandLineOption activities("activities", "Performance rows per record type and semester (1-10).", "count", "3");
  const QCommandLineOption evidencePer("evidence-per-activity", "Evidence files per performance row (0-5).", "count", "2");
  const QCommandLineOption evidenceSize("evidence-size", "Size of every evidence file and approval sheet (e.g. 64K).", "size", "16K");
  const QCommandLineOption professorEvery("professor-every", "Every n-th lecturer is a professor (0: none).", "n", "3");
  const QCommandLineOption outputs("professor-outputs", "Add professor output records (compilation refuses such lecturer files).");
  const QCommandLineOption seed("seed", "Seed; the same seed gives the same files.", "number", "1");
  const QCommandLineOption prefix("prefix", "File name prefix.", "text");
  parser.addOptions({level, out, files, total, lecturers, faculties, semesters, startYear, activities, evidencePer,
                     evidenceSize, professorEvery, outputs, seed, prefix});
  // Handles --help and rejects unknown options before any value is read.
  parser.process(app);

  // Exit code 2 marks bad usage, while 1 is kept for failures while generating.
  if (!parser.isSet(out)) {
    std::fprintf(stderr, "kompilasi-generate: --out is required\n");
    return 2;
  }
  try {
    generator::Options o;
    o.level = store::levelByName(parser.value(level)).id;
    o.folder = parser.value(out);
    // `ok` is reused for every parse and folded into `all` by the comma expression. One bad number
    // fails the whole run with code 2, before any file is written.
    bool ok = true, all = true;
    o.files = parser.value(files).toInt(&ok), all &= ok;
    // When --total is not given, `totalBytes` keeps its default of 0, so the --files count decides
    // how many files are written.
    if (parser.isSet(total)) o.totalBytes = parseSize(parser.value(total), &ok), all &= ok;
    o.lecturers = parser.value(lecturers).toInt(&ok), all &= ok;
    o.faculties = parser.value(faculties).toInt(&ok), all &= ok;
    o.semesters = parser.value(semesters).toInt(&ok), all &= ok;
    o.startYear = parser.value(startYear).toInt(&ok), all &= ok;
    o.activitiesPerType = parser.value(activities).toInt(&ok), all &= ok;
    o.evidencePerActivity = parser.value(evidencePer).toInt(&ok), all &= ok;
    o.evidenceSize = parseSize(parser.value(evidenceSize), &ok), all &= ok;
    o.professorEvery = parser.value(professorEvery).toInt(&ok), all &= ok;
    // The seed is parsed unsigned to match the quint32 in Options. A negative text fails the
    // check.
    o.seed = parser.value(seed).toUInt(&ok), all &= ok;
    o.professorOutputs = parser.isSet(outputs);
    // An empty value when --prefix is absent, which leaves the file names to generate.
    o.namePrefix = parser.value(prefix);
    if (!all) {
      std::fprintf(stderr, "kompilasi-generate: a number is not valid\n");
      return 2;
    }
    qint64 bytes = 0, rows = 0;
    for (const generator::GeneratedFile& f : generator::generate(o)) {
      // One tab-separated line per file, followed by a total line summing rows and bytes over all
      // files.
      std::printf("%s\t%lld rows\t%lld bytes\n", qPrintable(f.path), qlonglong(f.rows), qlonglong(f.bytes));
      bytes += f.bytes;
      rows += f.rows;
    }
    std::printf("total\t%lld rows\t%lld bytes\n", qlonglong(rows), qlonglong(bytes));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kompilasi-generate: %s\n", e.what());
    return 1;
  }
}
