/*
 * Runs the poppler command-line tools on a PDF and parses what they print. text takes the
 * layout-preserving text from standard output. pageSizes reads the per-page size lines of pdfinfo
 * for pages 1 to 9999. Both go through run, which throws with the tool's standard error when the
 * tool times out or exits nonzero.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace pdf {
namespace {
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished gives false after 60 seconds or when the program never started. Either case,
  // like a nonzero exit code, throws instead of returning partial output.
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    throw std::runtime_error((program + QLatin1String(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()))
                                 .toStdString());
  return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

QString text(const QString& pdf) {
  // The trailing "-" sends the text to standard output, where run reads it.
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

QVector<QSizeF> pageSizes(const QString& pdf) {
  // Without -f and -l, pdfinfo prints one size for the document; with them it prints a size line
  // for each page.
  const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("9999"), pdf});
  // Matches a line such as "Page    2 size: 595 x 842 pts", capturing the width and then the
  // height.
  static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
  QVector<QSizeF> sizes;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const auto m = it.next();
    sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

}  // namespace pdf
