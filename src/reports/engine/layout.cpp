#include "reports/engine/layout.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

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

// The widths of the words a report has measured, by font. List values repeat the same words
// row after row (titles, statuses, figures), and each is measured once; a relayout with another
// page setup measures none again.
class WordWidths {
 public:
  double operator()(const QString& word, const FontSpec& font) {
    QHash<QString, double>& widths = forFont(font);
    auto known = widths.constFind(word);
    if (known != widths.constEnd()) return *known;
    return widths.insert(word, textWidth(word, font)).value();
  }

 private:
  QHash<QString, double>& forFont(const FontSpec& font) {
    for (auto& [known, widths] : fonts_)
      if (known == font) return widths;
    fonts_.emplace_back(font, QHash<QString, double>());
    return fonts_.back().second;
  }

  std::vector<std::pair<FontSpec, QHash<QString, double>>> fonts_;
};

// Where the band being printed stands: its dataset and row.
struct RowContext {
  QString dataset;
  int row = -1;  // -1 outside a master data band
};

class Layout {
 public:
  Layout(const DatasetRegistry& datasets, const QString& pictureFolder, const PageSetup& setup, WordWidths& wordWidths)
      : datasets_(datasets), pictureFolder_(pictureFolder), setup_(setup), wordWidths_(wordWidths) {}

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
    p.size = paper();
    result_.pages.push_back(std::move(p));
    y_ = margins().top();
    pageHasBands_ = false;
  }

  // One object of a band as this row prints it: where it stands in the band and, for a text,
  // its lines.
  struct Placed {
    QRectF rect;
    WrappedText wrapped;
    double growth = 0;  // how much taller the text needs to be to hold its lines
    double shift = 0;   // how far it moves down below objects that grew
    double gapX = 0;    // the gap left and right that the text keeps
  };

  // A word that fits the object but not between its gaps takes room from the gaps rather than
  // break; only a word wider than the object itself is broken.
  double keptGap(const QString& value, const FontSpec& font, double width, double gapX) const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double widest = 0;
    for (const QString& word : value.split(blanks, Qt::SkipEmptyParts))
      widest = std::max(widest, wordWidths_(word, font));
    // A hundredth of a millimetre to spare keeps the word whole against rounding in the wrap.
    const double spare = width - widest - 0.01;
    return spare < 0 ? gapX : std::min(gapX, spare / 2);
  }

  void place(const Band& band, const RowContext& context) {
    std::vector<Placed> placed = stretch(band, context);
    const double height = stretchedHeight(band, placed);
    const double bottom = paper().height() - margins().bottom();
    if (pageHasBands_ && y_ + height > bottom + 1e-9) startPage();
    const QPointF origin(margins().left(), y_);
    for (size_t i = 0; i < band.objects.size(); ++i) {
      const ReportObject& object = band.objects[i];
      const QRectF rect = placed[i].rect.translated(origin);
      switch (object.kind) {
        case ReportObject::Kind::Text:
          current().items.emplace_back(text(object.text, rect, placed[i].gapX, placed[i].wrapped));
          break;
        case ReportObject::Kind::Picture:
          current().items.emplace_back(picture(object.picture, rect));
          break;
        case ReportObject::Kind::Line:
          current().items.emplace_back(line(object.line, rect.topLeft()));
          break;
      }
    }
    y_ += height;
    pageHasBands_ = true;
  }

  // Wraps every text of the band and makes room for all its lines: a text that needs more lines
  // than its height holds grows, the other texts of its row (same top and height) grow with it,
  // and everything that stands below a grown text moves down by as much.
  std::vector<Placed> stretch(const Band& band, const RowContext& context) const {
    const size_t n = band.objects.size();
    std::vector<Placed> placed(n);
    for (size_t i = 0; i < n; ++i) {
      const ReportObject& object = band.objects[i];
      placed[i].rect = objectRect(object);
      if (object.kind != ReportObject::Kind::Text) continue;
      const TextObject& t = object.text;
      const QString value = resolve(t.parts, context);
      placed[i].gapX = t.wordWrap ? keptGap(value, t.font, t.rect.width(), t.gapX) : t.gapX;
      placed[i].wrapped = wrapText(value, t.font, std::max(0.0, t.rect.width() - 2 * placed[i].gapX), t.wordWrap);
      placed[i].growth = growthFor(t, placed[i].wrapped);
    }
    constexpr double eps = 1e-6;
    auto isText = [&](size_t i) { return band.objects[i].kind == ReportObject::Kind::Text; };
    std::vector<double> rowGrowth(n, 0);
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j)
        if (isText(i) && isText(j) && std::abs(placed[i].rect.top() - placed[j].rect.top()) < eps &&
            std::abs(placed[i].rect.height() - placed[j].rect.height()) < eps)
          rowGrowth[i] = std::max(rowGrowth[i], placed[j].growth);
    for (size_t i = 0; i < n; ++i) placed[i].growth = rowGrowth[i];

    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return placed[a].rect.top() < placed[b].rect.top(); });
    for (size_t k = 0; k < n; ++k) {
      Placed& below = placed[order[k]];
      for (size_t m = 0; m < k; ++m) {
        const Placed& above = placed[order[m]];
        if (above.rect.top() < below.rect.top() - eps && above.rect.bottom() <= below.rect.top() + 1e-3)
          below.shift = std::max(below.shift, above.shift + above.growth);
      }
    }
    for (Placed& p : placed) {
      p.rect.translate(0, p.shift);
      p.rect.setHeight(p.rect.height() + p.growth);
    }
    return placed;
  }

  // How much taller a text must be for its lines: nothing while its height holds them all (the
  // gaps give way first), otherwise the lines and both gaps.
  static double growthFor(const TextObject& t, const WrappedText& wrapped) {
    if (wrapped.lines.isEmpty() || wrapped.lineHeight <= 0) return 0;
    const int holds = int(std::floor(t.rect.height() / wrapped.lineHeight + 1e-9));
    if (wrapped.lines.size() <= holds) return 0;
    return wrapped.lines.size() * wrapped.lineHeight + 2 * t.gapY - t.rect.height();
  }

  // The band keeps the room it had below its lowest object.
  static double stretchedHeight(const Band& band, const std::vector<Placed>& placed) {
    double before = 0;
    double after = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
      before = std::max(before, objectRect(band.objects[i]).bottom());
      after = std::max(after, placed[i].rect.bottom());
    }
    return band.height + std::max(0.0, after - before);
  }

  static QRectF objectRect(const ReportObject& object) {
    switch (object.kind) {
      case ReportObject::Kind::Text:
        return object.text.rect;
      case ReportObject::Kind::Picture:
        return object.picture.rect;
      case ReportObject::Kind::Line:
        return object.line.geometry;
    }
    return {};
  }

  PreparedPage& current() { return result_.pages.back(); }

  // The chosen paper turned to the page's orientation, and the margins of the page.
  QSizeF paper() const {
    const QSizeF portrait = setup_.paper.size;
    return page_->orientation == Orientation::Portrait ? portrait : portrait.transposed();
  }
  QMarginsF margins() const {
    if (setup_.ownMargins) return setup_.margins;
    return {page_->marginLeft, page_->marginTop, page_->marginRight, page_->marginBottom};
  }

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

  static TextItem text(const TextObject& object, const QRectF& rect, double gapX, const WrappedText& wrapped) {
    TextItem item;
    item.name = object.name;
    item.rect = rect;
    item.font = object.font;
    item.hAlign = object.hAlign;
    item.clip = object.clip;
    item.frame = object.frame;
    item.gapX = gapX;
    item.lines = wrapped.lines;
    item.lineHeight = wrapped.lineHeight;
    const double used = item.lines.size() * item.lineHeight;
    const double spare = rect.height() - used;
    // The gap above (below) the text gives way where the lines would not fit with it.
    const double gap = std::clamp(spare, 0.0, object.gapY);
    double offset = gap;
    if (object.vAlign == VAlign::Center) offset = spare / 2;
    if (object.vAlign == VAlign::Bottom) offset = spare - gap;
    item.firstLineTop = rect.top() + offset;
    return item;
  }

  PictureItem picture(const PictureObject& object, const QRectF& rect) const {
    PictureItem item;
    item.name = object.name;
    item.rect = rect;
    item.keepAspectRatio = object.keepAspectRatio;
    item.frame = object.frame;
    // Only a bare file name reaches the folder; an unreadable file leaves the picture blank.
    item.image = QImage(QDir(pictureFolder_).filePath(QFileInfo(object.file).fileName()));
    return item;
  }

  static LineItem line(const LineObject& object, const QPointF& from) {
    LineItem item;
    item.name = object.name;
    item.from = from;
    item.to = from + QPointF(object.geometry.width(), object.geometry.height());
    item.width = object.width;
    return item;
  }

  const DatasetRegistry& datasets_;
  QString pictureFolder_;
  PageSetup setup_;
  WordWidths& wordWidths_;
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

double textWidth(const QString& line, const FontSpec& style) {
  QTextLayout layout(line, measuringFont(style));
  layout.beginLayout();
  QTextLine l = layout.createLine();
  double width = 0;
  if (l.isValid()) {
    l.setNumColumns(std::max(1, int(line.size())));
    width = l.naturalTextWidth();
  }
  layout.endLayout();
  return width * kMmPerPixel;
}

bool showsText(const TextItem& item, const QString& query) {
  return !query.isEmpty() && item.lines.join(QLatin1Char(' ')).contains(query, Qt::CaseInsensitive);
}

std::vector<QRectF> foundTextAreas(const TextItem& item, const QString& query) {
  std::vector<QRectF> areas;
  if (!showsText(item, query)) return areas;
  for (int i = 0; i < item.lines.size(); ++i) {
    const QString& line = item.lines[i];
    const QRectF box = item.lineRect(i);
    double start = box.left();
    if (item.hAlign == HAlign::Center) start += (box.width() - textWidth(line, item.font)) / 2;
    if (item.hAlign == HAlign::Right) start += box.width() - textWidth(line, item.font);
    for (int at = line.indexOf(query, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(query, at + int(query.size()), Qt::CaseInsensitive))
      areas.emplace_back(start + textWidth(line.left(at), item.font), box.top(), textWidth(line.mid(at, query.size()), item.font),
                         box.height());
  }
  if (areas.empty()) areas.push_back(item.rect);
  return areas;
}

const std::vector<PaperSize>& paperSizes() {
  static const std::vector<PaperSize> sizes{
      {QStringLiteral("A4"), QSizeF(210, 297)},      {QStringLiteral("A5"), QSizeF(148, 210)},
      {QStringLiteral("B5"), QSizeF(176, 250)},      {QStringLiteral("F4"), QSizeF(215, 330)},
      {QStringLiteral("Letter"), QSizeF(215.9, 279.4)}, {QStringLiteral("Legal"), QSizeF(215.9, 355.6)},
  };
  return sizes;
}

namespace {
PreparedReport layOut(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder,
                      const PageSetup& setup, WordWidths& wordWidths) {
  PreparedReport prepared = Layout(datasets, pictureFolder, setup, wordWidths).run(report);
  prepared.setup = setup;
  if (!setup.ownMargins && !report.pages.empty()) {
    const TemplatePage& first = report.pages.front();
    prepared.setup.margins = QMarginsF(first.marginLeft, first.marginTop, first.marginRight, first.marginBottom);
  }
  return prepared;
}

void keepForRelayout(PreparedReport& prepared, const Template& report, const DatasetRegistry& datasets,
                     const QString& pictureFolder, const std::shared_ptr<WordWidths>& wordWidths) {
  prepared.relayout = [report, &datasets, pictureFolder, wordWidths](const PageSetup& setup) {
    PreparedReport again = layOut(report, datasets, pictureFolder, setup, *wordWidths);
    keepForRelayout(again, report, datasets, pictureFolder, wordWidths);
    return again;
  };
}
}  // namespace

PreparedReport layoutReport(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder,
                            const PageSetup& setup) {
  WordWidths wordWidths;
  return layOut(report, datasets, pictureFolder, setup, wordWidths);
}

PreparedReport prepareReport(const Template& report, const DatasetRegistry& datasets, const QString& pictureFolder) {
  const auto wordWidths = std::make_shared<WordWidths>();
  PreparedReport prepared = layOut(report, datasets, pictureFolder, PageSetup(), *wordWidths);
  keepForRelayout(prepared, report, datasets, pictureFolder, wordWidths);
  return prepared;
}

}  // namespace reports
