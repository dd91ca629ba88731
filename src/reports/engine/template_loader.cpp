/*
 * Reads a report template from XML with a QXmlStreamReader, descending report → page →
 * header/masterdata → text/picture/line and building the template model as it goes. Every rule the
 * format breaks ends parsing at once with a TemplateError that carries the reader's line and
 * column. parseTemplate wraps a device in a Parser, and loadTemplateFile first finds the file
 * without regard to case, returning an empty template when there is none.
 */
#include "reports/engine/template_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace reports {
namespace {

// Reads one template; every problem ends the reading with the reader's position.
class Parser {
 public:
  Parser(QIODevice& device, const QString& name) : xml_(&device), name_(name) {}

  // Parser is single use: run consumes the reader, so a second call would find nothing left to
  // read.
  Template run() {
    Template result;
    result.name = name_;
    // An empty or non-XML device fails here before any element is seen.
    if (!xml_.readNextStartElement()) fail(QStringLiteral("the file holds no report"));
    if (xml_.name() != QLatin1String("report")) fail(QStringLiteral("the root element must be <report>"));
    // The root's version and name are allowed but never read.
    checkAttributes({"version", "name"});
    while (xml_.readNextStartElement()) {
      if (xml_.name() != QLatin1String("page")) unknownElement();
      result.pages.push_back(readPage());
    }
    // Draining the rest of the stream makes malformed XML after the last page an error too.
    finish();
    return result;
  }

 private:
  // Marked noreturn because flag and choice end with a call to fail and have no return statement
  // after it.
  [[noreturn]] void fail(const QString& reason) {
    throw TemplateError(name_, xml_.lineNumber(), xml_.columnNumber(), reason);
  }

  [[noreturn]] void unknownElement() { fail(QStringLiteral("unknown element <%1>").arg(xml_.name())); }

  void finish() {
    while (!xml_.atEnd()) xml_.readNext();
    if (xml_.hasError()) fail(xml_.errorString());
  }

  // Any attribute outside the list fails, so a misspelled one such as "widht" is an error rather
  // than being silently ignored.
  void checkAttributes(std::initializer_list<const char*> known) {
    QSet<QString> allowed;
    for (const char* k : known) allowed.insert(QLatin1String(k));
    for (const QXmlStreamAttribute& a : xml_.attributes())
      if (!allowed.contains(a.name().toString())) fail(QStringLiteral("unknown attribute \"%1\"").arg(a.name()));
  }

  // An attribute that is present but empty yields the empty string, not the fallback; flag and
  // choice treat that as missing.
  QString text(const char* attribute, const QString& fallback = QString()) {
    const QXmlStreamAttributes attributes = xml_.attributes();
    return attributes.hasAttribute(QLatin1String(attribute)) ? attributes.value(QLatin1String(attribute)).toString()
                                                             : fallback;
  }

  // Reading stays in the reader's current element; rect, frame and the callers use it before
  // descending into children.
  double number(const char* attribute, double fallback, bool required = false) {
    if (!xml_.attributes().hasAttribute(QLatin1String(attribute))) {
      if (required) fail(QStringLiteral("the attribute \"%1\" is missing").arg(QLatin1String(attribute)));
      return fallback;
    }
    bool ok = false;
    const double v = text(attribute).trimmed().toDouble(&ok);
    // Negative values are rejected, but zero passes; readText checks the font size itself.
    if (!ok || v < 0) fail(QStringLiteral("\"%1\" is not a length: %2").arg(QLatin1String(attribute), text(attribute)));
    return v;
  }

  // Only the exact lowercase words count, so "True" or "1" fail.
  bool flag(const char* attribute, bool fallback) {
    const QString v = text(attribute);
    if (v.isEmpty()) return fallback;
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(attribute)));
  }

  // The value must equal one option word exactly; a missing or empty attribute yields the
  // fallback.
  template <class E>
  E choice(const char* attribute, std::initializer_list<std::pair<const char*, E>> options, E fallback) {
    const QString v = text(attribute);
    if (v.isEmpty()) return fallback;
    for (const auto& [word, value] : options)
      if (v == QLatin1String(word)) return value;
    fail(QStringLiteral("unknown value of \"%1\": %2").arg(QLatin1String(attribute), v));
  }

  // left and top default to 0, while width and height are required.
  QRectF rect() {
    const double left = number("left", 0);
    const double top = number("top", 0);
    const double width = number("width", 0, true);
    const double height = number("height", 0, true);
    return QRectF(left, top, width, height);
  }

  Frame frame() {
    Frame f;
    // The width is read even when no side is named, so it defaults to 1 whether or not the frame
    // shows.
    f.width = number("frameWidth", 1);
    const QString sides = text("frame");
    if (sides.isEmpty()) return f;
    // Empty items are skipped, so "left,,top" works, and ", top " is trimmed to top.
    for (const QString& side : sides.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QString s = side.trimmed();
      // all sets the four sides at once; naming extra sides with it changes nothing.
      if (s == QLatin1String("all")) f.left = f.top = f.right = f.bottom = true;
      else if (s == QLatin1String("left")) f.left = true;
      else if (s == QLatin1String("top")) f.top = true;
      else if (s == QLatin1String("right")) f.right = true;
      else if (s == QLatin1String("bottom")) f.bottom = true;
      else fail(QStringLiteral("unknown side of a frame: %1").arg(s));
    }
    return f;
  }

  TemplatePage readPage() {
    checkAttributes({"name", "orientation", "marginLeft", "marginTop", "marginRight", "marginBottom"});
    TemplatePage page;
    page.name = text("name");
    page.orientation = choice<Orientation>(
        "orientation", {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
        Orientation::Portrait);
    page.marginLeft = number("marginLeft", 10);
    page.marginTop = number("marginTop", 10);
    page.marginRight = number("marginRight", 10);
    page.marginBottom = number("marginBottom", 10);
    while (xml_.readNextStartElement()) {
      // Two headers in a row fail on the second, because a header has to be followed by a master
      // data band.
      const bool afterHeader = !page.bands.empty() && page.bands.back().kind == Band::Kind::Header;
      if (xml_.name() == QLatin1String("header")) {
        if (afterHeader) fail(QStringLiteral("a header must be followed by a master data band"));
        page.bands.push_back(readBand(Band::Kind::Header));
      } else if (xml_.name() == QLatin1String("masterdata")) {
        page.bands.push_back(readBand(Band::Kind::MasterData));
      } else {
        unknownElement();
      }
    }
    // A header closing the page has no band to print before, so it fails here as well.
    if (!page.bands.empty() && page.bands.back().kind == Band::Kind::Header)
      fail(QStringLiteral("a header must be followed by a master data band"));
    return page;
  }

  Band readBand(Band::Kind kind) {
    Band band;
    band.kind = kind;
    // Master data bands add a required, non-empty dataset attribute; the check is skipped for
    // headers.
    if (kind == Band::Kind::MasterData) {
      checkAttributes({"name", "dataset", "height"});
      band.dataset = text("dataset");
      if (band.dataset.isEmpty()) fail(QStringLiteral("a master data band needs a dataset"));
    } else {
      checkAttributes({"name", "height"});
    }
    band.name = text("name");
    // height is required for both kinds of band.
    band.height = number("height", 0, true);
    while (xml_.readNextStartElement()) band.objects.push_back(readObject());
    return band;
  }

  // Anything other than text, picture or line fails through unknownElement, so the object returned
  // is always fully read.
  ReportObject readObject() {
    ReportObject object;
    if (xml_.name() == QLatin1String("text")) {
      object.kind = ReportObject::Kind::Text;
      object.text = readText();
    } else if (xml_.name() == QLatin1String("picture")) {
      object.kind = ReportObject::Kind::Picture;
      object.picture = readPicture();
    } else if (xml_.name() == QLatin1String("line")) {
      object.kind = ReportObject::Kind::Line;
      object.line = readLine();
    } else {
      unknownElement();
    }
    return object;
  }

  TextObject readText() {
    checkAttributes({"name", "left", "top", "width", "height", "font", "size", "bold", "italic", "align", "valign",
                     "wrap", "clip", "frame", "frameWidth", "gapX", "gapY"});
    TextObject t;
    t.name = text("name");
    t.rect = rect();
    t.font.family = text("font", t.font.family);
    t.font.pointSize = number("size", t.font.pointSize);
    // Size defaults to FontSpec's 10 points; number already refuses negatives, so this check
    // catches an explicit 0.
    if (t.font.pointSize <= 0) fail(QStringLiteral("a font needs a size"));
    t.font.bold = flag("bold", false);
    t.font.italic = flag("italic", false);
    t.hAlign = choice<HAlign>("align", {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}},
                              HAlign::Left);
    t.vAlign = choice<VAlign>("valign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}},
                              VAlign::Top);
    t.wordWrap = flag("wrap", true);
    t.clip = flag("clip", true);
    t.frame = frame();
    t.gapX = number("gapX", t.gapX);
    t.gapY = number("gapY", t.gapY);
    // Saved before readElementText moves past the end tag, so content errors point at the text
    // element.
    const qint64 line = xml_.lineNumber();
    const qint64 column = xml_.columnNumber();
    // A child element inside the text makes the reader raise an error, which the next line turns
    // into a failure.
    const QString content = xml_.readElementText();
    if (xml_.hasError()) fail(xml_.errorString());
    t.parts = parseContent(content, line, column);
    return t;
  }

  PictureObject readPicture() {
    checkAttributes({"name", "left", "top", "width", "height", "file", "keepAspectRatio", "frame", "frameWidth"});
    PictureObject p;
    p.name = text("name");
    p.rect = rect();
    p.file = text("file");
    // The file must be a bare name: "img/pt.jpg" fails, because its file name "pt.jpg" differs
    // from the whole value.
    if (p.file.isEmpty() || QFileInfo(p.file).fileName() != p.file)
      fail(QStringLiteral("a picture needs the bare name of its file"));
    p.keepAspectRatio = flag("keepAspectRatio", true);
    p.frame = frame();
    // Any content inside the picture element is skipped unread.
    xml_.skipCurrentElement();
    return p;
  }

  LineObject readLine() {
    checkAttributes({"name", "left", "top", "width", "height", "lineWidth"});
    LineObject l;
    l.name = text("name");
    l.geometry = rect();
    // The stroke width in points defaults to 1; the rectangle gives only the two end points.
    l.width = number("lineWidth", 1);
    xml_.skipCurrentElement();
    return l;
  }

  // Splits a text's content into fixed text, [Dataset."field"] and [Line].
  std::vector<TextPart> parseContent(const QString& content, qint64 line, qint64 column) {
    // Matches an identifier, a dot and a non-empty quoted field name without quotes inside it,
    // with spaces allowed around the whole.
    static const QRegularExpression field(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\.\"([^\"]+)\"\\s*$"));
    std::vector<TextPart> parts;
    int pos = 0;
    // A walk from bracket to bracket: "A[Line]B" gives Literal "A", Line, Literal "B". A "]" with
    // no "[" before it stays part of a literal, and empty content gives no parts.
    while (pos < content.size()) {
      const int open = content.indexOf(QLatin1Char('['), pos);
      if (open < 0) {
        parts.push_back({TextPart::Kind::Literal, content.mid(pos), {}, {}});
        break;
      }
      // No empty literal is added when a bracket comes first or two brackets touch.
      if (open > pos) parts.push_back({TextPart::Kind::Literal, content.mid(pos, open - pos), {}, {}});
      const int close = content.indexOf(QLatin1Char(']'), open);
      // The position is the text element's, because offsets inside the content are not tracked.
      if (close < 0)
        throw TemplateError(name_, line, column, QStringLiteral("\"[\" without \"]\" in: %1").arg(content));
      const QString inner = content.mid(open + 1, close - open - 1);
      // Spaces around Line are allowed, but the case must match.
      if (inner.trimmed() == QLatin1String("Line")) {
        parts.push_back({TextPart::Kind::Line, {}, {}, {}});
      } else {
        const QRegularExpressionMatch m = field.match(inner);
        if (!m.hasMatch())
          throw TemplateError(name_, line, column, QStringLiteral("unknown expression [%1]").arg(inner));
        parts.push_back({TextPart::Kind::Field, {}, m.captured(1), m.captured(2)});
      }
      // Scanning resumes after the closing bracket, so "[a[b]" takes "a[b" as one expression and
      // fails.
      pos = close + 1;
    }
    return parts;
  }

  QXmlStreamReader xml_;
  QString name_;
};

}  // namespace

// Assembles the full message for what() and keeps the line, column and reason so callers can read
// them separately.
TemplateError::TemplateError(const QString& templateName, qint64 line, qint64 column, const QString& reason)
    : store::IndonesianError(QStringLiteral("Template laporan %1 rusak (baris %2, kolom %3): %4")
                                 .arg(templateName)
                                 .arg(line)
                                 .arg(column)
                                 .arg(reason)),
      line_(line),
      column_(column),
      reason_(reason) {}

Template parseTemplate(QIODevice& device, const QString& name) { return Parser(device, name).run(); }

// An exact path that names a file is returned as it is, without scanning the folder.
QString findFileIgnoringCase(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile()) return info.filePath();
  const QDir folder = info.dir();
  // Hidden files are scanned too, but folders never are; the first match in the listing's order
  // wins, and a missing folder gives an empty listing and so an empty result.
  for (const QString& candidate : folder.entryList(QDir::Files | QDir::Hidden))
    if (candidate.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(candidate);
  return {};
}

// found is written before any reading, so it is set even when parsing later throws.
Template loadTemplateFile(const QString& path, bool* found) {
  const QString file = findFileIgnoringCase(path);
  if (found) *found = !file.isEmpty();
  // The name comes from the requested path, not from the file found, so errors name what the
  // caller asked for.
  const QString name = QFileInfo(path).fileName();
  // A missing file is not an error: it yields a template with that name and no pages.
  if (file.isEmpty()) return Template{name, {}};
  QFile device(file);
  if (!device.open(QIODevice::ReadOnly)) throw TemplateError(name, 0, 0, device.errorString());
  return parseTemplate(device, name);
}

}  // namespace reports
