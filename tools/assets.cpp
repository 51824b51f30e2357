// Build-time assets: compiles the skin sources into .SHE files and draws the
// menu icons and the program icon.
//   tollvane-assets skins OUTDIR SOURCE...   (NN-*.skin -> OUTDIR/NN.SHE)
//   tollvane-assets icons OUTDIR
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

#include "platform/skinengine/skinformat.h"

namespace {

// Each source is handled in turn and the first failure stops the run with 1. A source must parse,
// must build a look with the application font, and must read back from its written bytes before
// anything is written to OUTDIR.
int 编译皮肤(const QString& 输出目录, const QStringList& 源们) {
  QDir().mkpath(输出目录);
  for (const QString& 源 : 源们) {
    QFile f(源);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot read\n", qPrintable(源));
      return 1;
    }
    // The skin number comes from the first two characters of the file name: "07-blue.skin" gives
    // "07", so n is 7; "7-blue.skin" gives "7-", which toInt rejects.
    const QString 号 = QFileInfo(源).fileName().left(2);
    bool ok = false;
    const int n = 号.toInt(&ok);
    if (!ok || n < 1 || n > 99) {
      std::fprintf(stderr, "%s: the name must begin with the skin's two-digit number\n", qPrintable(源));
      return 1;
    }
    skinengine::Skin 皮肤;
    skinengine::Look 外观;
    QString 错误;
    // Because of the short circuit, makeLook runs only on a skin that parsed. Its 外观 is not used
    // afterwards, so it serves only as a check.
    if (!skinengine::parseSkinSource(f.readAll(), &皮肤, &错误) ||
        !skinengine::makeLook(皮肤, QGuiApplication::font(), &外观, &错误)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(源), qPrintable(错误));
      return 1;
    }
    const QByteArray 数据 = skinengine::writeSkin(皮肤);
    skinengine::Skin 回读;
    // The bytes are read back before the file is opened, so a skin the reader rejects never
    // reaches OUTDIR.
    if (!skinengine::readSkin(数据.constData(), 数据.size(), &回读, &错误)) {
      std::fprintf(stderr, "%s: written skin does not read back: %s\n", qPrintable(源), qPrintable(错误));
      return 1;
    }
    // The number is zero-padded to two digits, so 7 is written as "07.SHE".
    QFile out(QString("%1/%2.SHE").arg(输出目录).arg(n, 2, 10, QChar('0')));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(数据) != 数据.size()) {
      std::fprintf(stderr, "%s: cannot write\n", qPrintable(out.fileName()));
      return 1;
    }
  }
  return 0;
}

// ---- icons, drawn on a 16 x 16 grid and scaled ----

void 圆柱(QPainter& p, QRectF r, QColor 色) {
  // 椭高 is the height of the cap ellipses, 28% of the rectangle: for the 12-unit-high cylinders
  // below it is 3.36.
  const double 椭高 = r.height() * 0.28;
  QPainterPath 身;
  身.moveTo(r.left(), r.top() + 椭高 / 2);
  身.lineTo(r.left(), r.bottom() - 椭高 / 2);
  // arcTo takes whole degrees: starting at 180 and sweeping 180 counter-clockwise passes 270, the
  // bottom, which draws the lower half of the base.
  身.arcTo(QRectF(r.left(), r.bottom() - 椭高, r.width(), 椭高), 180, 180);
  身.lineTo(r.right(), r.top() + 椭高 / 2);
  身.closeSubpath();
  p.setPen(QPen(色.darker(170), 0.8));
  p.setBrush(色);
  p.drawPath(身);
  p.setBrush(色.lighter(130));
  // The lighter top ellipse is drawn after the body, so it covers the body's flat top edge.
  p.drawEllipse(QRectF(r.left(), r.top(), r.width(), 椭高));
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree, unlike arcTo. This lower half-arc a third of the way
  // down draws a band line.
  p.drawArc(QRectF(r.left(), r.top() + r.height() * 0.33, r.width(), 椭高), 180 * 16, 180 * 16);
}

void 箭头(QPainter& p, QPointF 起, QPointF 止, QColor 色) {
  p.setPen(QPen(色.darker(150), 0.8));
  p.setBrush(色);
  const QPointF d = 止 - 起;
  const double 长 = std::hypot(d.x(), d.y());
  // u is the unit direction from 起 to 止, and n is u turned a quarter turn. The outline is offset
  // along n by 杆 for the shaft and by 头宽 at the neck, which sits 头长 back from the tip.
  const QPointF u = d / 长, n(-u.y(), u.x());
  const double 杆 = 1.3, 头宽 = 3.2, 头长 = 3.4;
  const QPointF 颈 = 止 - u * 头长;
  QPolygonF 形;
  形 << 起 + n * 杆 << 颈 + n * 杆 << 颈 + n * 头宽 << 止 << 颈 - n * 头宽 << 颈 - n * 杆 << 起 - n * 杆;
  p.drawPolygon(形);
}

void 人(QPainter& p, QPointF 头心, double 比例, QColor 色) {
  p.setPen(QPen(色.darker(160), 0.7));
  p.setBrush(色.lighter(115));
  p.drawEllipse(头心, 2.3 * 比例, 2.3 * 比例);
  QPainterPath 身;
  const QRectF 肩(头心.x() - 4.2 * 比例, 头心.y() + 2.8 * 比例, 8.4 * 比例, 8 * 比例);
  身.moveTo(肩.left(), 肩.center().y());
  // Starting at the left middle and sweeping -180 runs clockwise over the top, so closing the path
  // gives the upper half-ellipse used for the shoulders.
  身.arcTo(肩, 180, -180);
  身.closeSubpath();
  p.setBrush(色);
  p.drawPath(身);
}

const QList<QPair<QString, std::function<void(QPainter&)>>>& 菜单图画() {
  // The table is built once, on the first call. Each name becomes the icon's file name, name.png.
  static const QList<QPair<QString, std::function<void(QPainter&)>>> 表 = {
      {"users", [](QPainter& p) {
         // The smaller back figure is drawn first, so the larger front one covers it.
         人(p, {10.5, 4}, 0.85, QColor(120, 150, 190));
         人(p, {6, 5.5}, 1.0, QColor(40, 110, 200));
       }},
      {"unit", [](QPainter& p) {
         p.setPen(QPen(QColor(90, 90, 100), 0.8));
         p.setBrush(QColor(236, 236, 240));
         p.drawRect(QRectF(2.5, 5.5, 11, 9));
         p.setBrush(QColor(170, 60, 50));
         p.drawPolygon(QPolygonF{QPointF(1.5, 6), QPointF(8, 1.5), QPointF(14.5, 6)});
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(220, 30, 40));
         p.drawRect(QRectF(7, 7, 2, 6));
         p.drawRect(QRectF(5, 9, 6, 2));
       }},
      {"display", [](QPainter& p) {
         p.setPen(QPen(QColor(80, 80, 90), 0.8));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(1.5, 2.5, 13, 12));
         p.setBrush(QColor(210, 50, 50));
         p.drawRect(QRectF(1.5, 2.5, 13, 3));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(60, 90, 160));
         for (int r = 0; r < 3; ++r)
           for (int c = 0; c < 4; ++c) p.drawRect(QRectF(3 + c * 2.8, 7 + r * 2.5, 1.8, 1.6));
       }},
      {"backup", [](QPainter& p) {
         圆柱(p, QRectF(1.5, 2, 9, 12), QColor(230, 180, 60));
         箭头(p, {12.5, 1.5}, {12.5, 14.5}, QColor(40, 170, 70));
       }},
      {"restore", [](QPainter& p) {
         圆柱(p, QRectF(1.5, 2, 9, 12), QColor(150, 160, 175));
         箭头(p, {12.5, 14.5}, {12.5, 1.5}, QColor(40, 110, 210));
       }},
      {"endquery", [](QPainter& p) {
         // The handle is drawn before the lens so that the lens covers its inner end. The red
         // cross is drawn last, over both.
         p.setPen(QPen(QColor(70, 70, 80), 1.6, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
         p.setPen(QPen(QColor(60, 60, 70), 1.0));
         p.setBrush(QColor(200, 225, 250));
         p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
         p.setPen(QPen(QColor(220, 30, 30), 1.7, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
         p.drawLine(QPointF(14.5, 10.5), QPointF(10.5, 14.5));
       }},
      {"about", [](QPainter& p) {
         p.setPen(QPen(QColor(20, 70, 150), 0.8));
         p.setBrush(QColor(45, 120, 215));
         p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
         p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6.2), 0.6, 0.6);
       }},
  };
  return 表;
}

// The program's icon: a green ledger with a red cross.
void 程序图画(QPainter& p) {
  p.setPen(QPen(QColor(20, 90, 60), 0.7));
  p.setBrush(QColor(40, 140, 95));
  p.drawRoundedRect(QRectF(2, 1, 12, 14), 1.2, 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 250, 245));
  p.drawRect(QRectF(4.5, 2.5, 8, 11));
  p.setBrush(QColor(25, 110, 75));
  p.drawRect(QRectF(2, 1, 1.6, 14));
  p.setBrush(QColor(215, 35, 40));
  p.drawRect(QRectF(7.6, 4.3, 1.8, 7.4));
  p.drawRect(QRectF(4.8, 7.1, 7.4, 1.8));
}

bool 画(const QString& 文件, int 边, const std::function<void(QPainter&)>& 图) {
  QImage 像(边, 边, QImage::Format_ARGB32_Premultiplied);
  像.fill(Qt::transparent);
  {
    QPainter p(&像);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawings use 16 units per side, so a 48-pixel image is scaled by 3.
    p.scale(边 / 16.0, 边 / 16.0);
    图(p);
  }
  if (像.save(文件, "PNG")) return true;
  std::fprintf(stderr, "%s: cannot write\n", qPrintable(文件));
  return false;
}

int 画图标(const QString& 输出目录) {
  QDir().mkpath(输出目录);
  // Menu icons are drawn only at 16 pixels, and the program icon at each of four sizes.
  for (const auto& 项 : 菜单图画())
    if (!画(输出目录 + "/" + 项.first + ".png", 16, 项.second)) return 1;
  for (int 边 : {16, 32, 48, 64})
    if (!画(QString("%1/tollvane-%2.png").arg(输出目录).arg(边), 边, 程序图画)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // This has to be set before QGuiApplication is built, so the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication 应用(argc, argv);
  const QStringList a = 应用.arguments();
  // "skins" needs at least one source and "icons" exactly one directory. Anything else gets the
  // usage line and 2.
  if (a.size() >= 4 && a[1] == "skins") return 编译皮肤(a[2], a.mid(3));
  if (a.size() == 3 && a[1] == "icons") return 画图标(a[2]);
  std::fprintf(stderr, "usage: tollvane-assets skins OUTDIR SOURCE... | icons OUTDIR\n");
  return 2;
}
