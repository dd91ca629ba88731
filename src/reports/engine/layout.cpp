#include "reports/engine/layout.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <cmath>

namespace reports {
namespace {

// Text is measured at 288 dots per inch, where every size the templates use (a quarter point
// apart) is a whole number of pixels.
constexpr double kMeasureDpi = 288;
constexpr double kPixelsPerPoint = kMeasureDpi / 72;
constexpr double kMmPerPixel = 25.4 / kMeasureDpi;

QFont measuringFont(const FontSpec& style) {
  QFont font(style.family);
  font.setPixelSize(std::max(1, int(std::lround(style.pointSize * kPixelsPerPoint))));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

// Where the band being printed stands: its dataset and row.
struct RowContext {
  QString dataset;
  int row = -1;  // -1 outside a master data band
};

class Layout {
 public:
  Layout(const DatasetRegistry& datasets, const QString& pictureFolder)
      : datasets_(datasets), pictureFolder_(pictureFolder) {}

  PreparedReport run(const Template& report) {
    check(report);
    result_.name = report.name;
    for (const TemplatePage& page : report.pages) printPage(page);
    return std::move(result_);
  }

 private:
  void check(const Template& report) const {
    auto requireDataset = [&](const QString& name) {
      if (!datasets_.contains(name))
        throw LayoutError(QStringLiteral("Template laporan %1 memakai dataset yang tidak ada: %2").arg(report.name, name));
    };
    for (const TemplatePage& page : report.pages)
      for (const Band& band : page.bands) {
        if (band.kind == Band::Kind::MasterData) requireDataset(band.dataset);
        for (const ReportObject& object : band.objects)
          if (object.kind == ReportObject::Kind::Text)
            for (const TextPart& part : object.text.parts)
              if (part.kind == TextPart::Kind::Field) requireDataset(part.dataset);
      }
  }

  void printPage(const TemplatePage& page) {
    page_ = &page;
    startPage();
    const Band* header = nullptr;
    for (const Band& band : page.bands) {
      if (band.kind == Band::Kind::Header) {
        header = &band;
        continue;
      }
      const Dataset& data = datasets_.at(band.dataset);
      if (data.isEmpty()) {
        header = nullptr;
        continue;
      }
      if (header) place(*header, {});
      header = nullptr;
      for (int row = 0; row < data.rowCount(); ++row) place(band, {band.dataset, row});
    }
  }

  void startPage() {
    PreparedPage p;
    p.orientation = page_->orientation;
    p.size = QSizeF(page_->paperWidth(), page_->paperHeight());
    result_.pages.push_back(std::move(p));
    y_ = page_->marginTop;
    pageHasBands_ = false;
  }

  void place(const Band& band, const RowContext& context) {
    const double bottom = page_->paperHeight() - page_->marginBottom;
    if (pageHasBands_ && y_ + band.height > bottom + 1e-9) startPage();
    const QPointF origin(page_->marginLeft, y_);
    for (const ReportObject& object : band.objects) {
      switch (object.kind) {
        case ReportObject::Kind::Text:
          current().items.emplace_back(text(object.text, origin, context));
          break;
        case ReportObject::Kind::Picture:
          current().items.emplace_back(picture(object.picture, origin));
          break;
        case ReportObject::Kind::Line:
          current().items.emplace_back(line(object.line, origin));
          break;
      }
    }
    y_ += band.height;
    pageHasBands_ = true;
  }

  PreparedPage& current() { return result_.pages.back(); }

  QString resolve(const std::vector<TextPart>& parts, const RowContext& context) const {
    QString out;
    for (const TextPart& part : parts) {
      switch (part.kind) {
        case TextPart::Kind::Literal:
          out += part.text;
          break;
        case TextPart::Kind::Line:
          if (context.row >= 0) out += QString::number(context.row + 1);
          break;
        case TextPart::Kind::Field: {
          // Another dataset than the band's is read at its first row.
          const int row = part.dataset == context.dataset ? context.row : 0;
          out += datasets_.at(part.dataset).text(row, part.field);
          break;
        }
      }
    }
    return out;
  }

  TextItem text(const TextObject& object, const QPointF& origin, const RowContext& context) const {
    TextItem item;
    item.name = object.name;
    item.rect = object.rect.translated(origin);
    item.font = object.font;
    item.hAlign = object.hAlign;
    item.clip = object.clip;
    item.frame = object.frame;
    const WrappedText wrapped = wrapText(resolve(object.parts, context), object.font, item.rect.width(), object.wordWrap);
    item.lines = wrapped.lines;
    item.lineHeight = wrapped.lineHeight;
    if (object.clip && wrapped.lineHeight > 0) {
      // What does not fit the height is cut off: lines below the object are dropped, a line
      // that starts inside it shows as far as the object reaches.
      const int visible = std::max(1, int(std::ceil(item.rect.height() / wrapped.lineHeight - 1e-9)));
      while (item.lines.size() > visible) item.lines.removeLast();
    }
    const double used = item.lines.size() * item.lineHeight;
    double offset = 0;
    if (object.vAlign == VAlign::Center) offset = (item.rect.height() - used) / 2;
    if (object.vAlign == VAlign::Bottom) offset = item.rect.height() - used;
    item.firstLineTop = item.rect.top() + offset;
    return item;
  }

  PictureItem picture(const PictureObject& object, const QPointF& origin) const {
    PictureItem item;
    item.name = object.name;
    item.rect = object.rect.translated(origin);
    item.keepAspectRatio = object.keepAspectRatio;
    item.frame = object.frame;
    // Only a bare file name reaches the folder; an unreadable file leaves the picture blank.
    item.image = QImage(QDir(pictureFolder_).filePath(QFileInfo(object.file).fileName()));
    return item;
  }

  static LineItem line(const LineObject& object, const QPointF& origin) {
    LineItem item;
    item.name = object.name;
    item.from = object.geometry.topLeft() + origin;
    item.to = object.geometry.bottomRight() + origin;
    item.width = object.width;
    return item;
  }

  const DatasetRegistry& datasets_;
  QString pictureFolder_;
  PreparedReport result_;
  const TemplatePage* page_ = nullptr;
  double y_ = 0;
  bool pageHasBands_ = false;
};

// Lines of one paragraph as Qt breaks them at `widthPx`.
void wrapParagraph(const QString& paragraph, const QFont& font, double widthPx, bool wordWrap, QStringList& lines) {
  if (paragraph.isEmpty() || !wordWrap) {
    lines << paragraph;
    return;
  }
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(widthPx);
    QString piece = paragraph.mid(line.textStart(), line.textLength());
    const bool last = line.textStart() + line.textLength() >= paragraph.size();
    if (!last) {
      while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
    }
    lines << piece;
  }
  layout.endLayout();
}

}  // namespace

WrappedText wrapText(const QString& text, const FontSpec& style, double width, bool wordWrap) {
  const QFont font = measuringFont(style);
  const QFontMetricsF metrics(font);
  WrappedText wrapped;
  wrapped.lineHeight = metrics.lineSpacing() * kMmPerPixel;
  if (text.isEmpty()) return wrapped;
  const double widthPx = width / kMmPerPixel;
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) wrapParagraph(paragraph, font, widthPx, wordWrap, wrapped.lines);
  return wrapped;
}

PreparedReport layoutReport(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder) {
  return Layout(datasets, pictureFolder).run(report);
}

}  // namespace reports
