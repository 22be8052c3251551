// Draws the program's bundled images (tool bar, menus, window icon) into PNG files.
// Built on demand and run by hand when a drawing changes:
//   cmake --build build --target make_icons
//   QT_QPA_PLATFORM=offscreen build/make_icons resources/icons

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor kInk(0x33, 0x3a, 0x44);
const QColor kBlue(0x2f, 0x6f, 0xb5);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kYellow(0xe8, 0xb3, 0x3a);

QString gDir;

void save(const QString &name, int size, const std::function<void(QPainter &)> &draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    p.end();
    image.save(gDir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void icon(const QString &name, const std::function<void(QPainter &)> &draw) {
    save(name, 32, draw);
}

void sheet(QPainter &p, QRectF r = QRectF(6.5, 3.5, 19, 25)) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

void lines(QPainter &p, qreal x, qreal y, qreal w, int count, qreal step = 4) {
    p.setPen(QPen(QColor(0x8a, 0x93, 0x9e), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + w - (i % 2) * 3, y + i * step));
}

void letters(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int px,
             bool bold = true, bool italic = false, bool underline = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color, qreal width = 2.6) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPolygonF head;
    head << to + d * 2 << to - d * 4 + n * 4 << to - d * 4 - n * 4;
    p.setBrush(color);
    p.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(head);
}

void clipboard(QPainter &p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(0xc8, 0x9a, 0x5e));
    p.drawRoundedRect(QRectF(5.5, 5.5, 21, 24), 2.5, 2.5);
    p.setBrush(QColor(0x9a, 0xa3, 0xad));
    p.drawRoundedRect(QRectF(11.5, 2.5, 9, 6), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9.5, 10.5, 13, 16));
}

void twoSheets(QPainter &p) {
    sheet(p, QRectF(4.5, 2.5, 16, 20));
    sheet(p, QRectF(11.5, 9.5, 16, 20));
}

void alignLines(QPainter &p, int mode) {
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    const qreal widths[] = {22, 14, 22, 10, 18};
    for (int i = 0; i < 5; ++i) {
        const qreal w = widths[i];
        qreal x = 5;
        if (mode == 1)
            x = 16 - w / 2;
        else if (mode == 2)
            x = 27 - w;
        p.drawLine(QPointF(x, 6 + i * 5), QPointF(x + w, 6 + i * 5));
    }
}

void programIcon(int size) {
    save(QStringLiteral("vorkel-%1").arg(size), size, [](QPainter &p) {
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, QColor(0x3d, 0x84, 0xd0));
        g.setColorAt(1, QColor(0x1f, 0x4f, 0x8c));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        letters(p, QRectF(1, 0, 16, 22), QStringLiteral("Я"), Qt::white, 17);
        letters(p, QRectF(15, 0, 16, 22), QStringLiteral("a"), QColor(0xff, 0xd8, 0x6b), 17);
        arrow(p, QPointF(7, 25), QPointF(23, 25), Qt::white, 2.2);
    });
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    gDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    icon("document-new", [](QPainter &p) {
        sheet(p);
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(23, 23), 6, 6);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
        p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
    });
    icon("document-open", [](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(QColor(0xe0, 0xa8, 0x3c));
        p.drawRoundedRect(QRectF(3.5, 7.5, 24, 19), 2, 2);
        p.drawRect(QRectF(3.5, 5.5, 10, 3));
        p.setBrush(QColor(0xf6, 0xcf, 0x6a));
        QPolygonF front;
        front << QPointF(7.5, 13.5) << QPointF(30.5, 13.5) << QPointF(27.5, 26.5)
              << QPointF(3.5, 26.5);
        p.drawPolygon(front);
    });
    icon("document-save", [](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4.5, 4.5, 23, 23), 2.5, 2.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9.5, 4.5, 13, 9));
        p.setBrush(QColor(0xdc, 0xe3, 0xea));
        p.drawRect(QRectF(8.5, 18.5, 15, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(18, 6.5, 3, 5));
    });
    icon("document-print", [](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(9.5, 3.5, 13, 10));
        p.setBrush(QColor(0x9a, 0xa3, 0xad));
        p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2.5, 2.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9.5, 19.5, 13, 9));
        lines(p, 12, 23, 8, 2, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(24.5, 15.5), 1.6, 1.6);
    });
    icon("mail-send", [](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 8.5, 25, 17));
        p.drawLine(QPointF(3.5, 8.5), QPointF(16, 18));
        p.drawLine(QPointF(28.5, 8.5), QPointF(16, 18));
    });
    icon("edit-paste", [](QPainter &p) {
        clipboard(p);
        lines(p, 12, 15, 8, 3);
    });
    icon("vorkel-paste-source", [](QPainter &p) {
        clipboard(p);
        arrow(p, QPointF(16, 12), QPointF(16, 23), kGreen, 2.8);
    });
    icon("edit-copy", [](QPainter &p) { twoSheets(p); });
    icon("vorkel-copy-target", [](QPainter &p) {
        twoSheets(p);
        letters(p, QRectF(12, 12, 15, 16), QStringLiteral("a"), kBlue, 12);
    });
    icon("edit-cut", [](QPainter &p) {
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 4), QPointF(21, 21));
        p.drawLine(QPointF(22, 4), QPointF(11, 21));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 2.4));
        p.drawEllipse(QPointF(9, 24.5), 4, 4);
        p.drawEllipse(QPointF(23, 24.5), 4, 4);
    });
    icon("edit-delete", [](QPainter &p) {
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    });
    icon("edit-undo", [](QPainter &p) {
        p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(9, 13);
        path.cubicTo(15, 7, 27, 9, 26, 19);
        path.cubicTo(25, 25, 19, 27, 15, 26);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        QPolygonF head;
        head << QPointF(4, 8) << QPointF(14, 8) << QPointF(6, 17);
        p.drawPolygon(head);
    });
    icon("edit-select-all", [](QPainter &p) {
        p.setPen(QPen(kBlue, 1.6, Qt::DashLine));
        p.setBrush(QColor(0x2f, 0x6f, 0xb5, 50));
        p.drawRect(QRectF(4.5, 6.5, 23, 19));
        lines(p, 8, 11, 16, 3, 5);
    });
    icon("format-text-bold", [](QPainter &p) {
        letters(p, QRectF(0, 0, 32, 32), QStringLiteral("Ж"), kInk, 24, true);
    });
    icon("format-text-italic", [](QPainter &p) {
        letters(p, QRectF(0, 0, 32, 32), QStringLiteral("К"), kInk, 24, false, true);
    });
    icon("format-text-underline", [](QPainter &p) {
        letters(p, QRectF(0, -2, 32, 30), QStringLiteral("Ч"), kInk, 22, false);
        p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 28), QPointF(24, 28));
    });
    icon("format-list-unordered", [](QPainter &p) {
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(7, 8 + i * 8), 2.6, 2.6);
            p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(13, 8 + i * 8), QPointF(27, 8 + i * 8));
        }
    });
    icon("format-justify-left", [](QPainter &p) { alignLines(p, 0); });
    icon("format-justify-center", [](QPainter &p) { alignLines(p, 1); });
    icon("format-justify-right", [](QPainter &p) { alignLines(p, 2); });
    icon("vorkel-to-latin", [](QPainter &p) {
        letters(p, QRectF(-1, -1, 18, 24), QStringLiteral("Я"), kBlue, 21);
        letters(p, QRectF(15, -1, 18, 24), QStringLiteral("Y"), kGreen, 21);
        arrow(p, QPointF(4, 27), QPointF(25, 27), kInk, 2.6);
    });
    icon("vorkel-to-cyrillic", [](QPainter &p) {
        letters(p, QRectF(-1, -1, 18, 24), QStringLiteral("Я"), kBlue, 21);
        letters(p, QRectF(15, -1, 18, 24), QStringLiteral("Y"), kGreen, 21);
        arrow(p, QPointF(28, 27), QPointF(7, 27), kInk, 2.6);
    });
    icon("vorkel-case", [](QPainter &p) {
        letters(p, QRectF(-1, 0, 20, 30), QStringLiteral("А"), kInk, 25);
        letters(p, QRectF(15, 6, 17, 24), QStringLiteral("а"), kBlue, 19);
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 4), QPointF(28, 4));
    });
    icon("vorkel-recode", [](QPainter &p) {
        letters(p, QRectF(-2, -1, 22, 24), QStringLiteral("Ж"), kInk, 21);
        p.setBrush(Qt::NoBrush);
        QPen pen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRectF(12, 10, 18, 18), 30 * 16, 150 * 16);
        arrow(p, QPointF(13.5, 20), QPointF(13.5, 23), kGreen, 2.2);
        pen.setColor(kBlue);
        p.setPen(pen);
        p.drawArc(QRectF(12, 10, 18, 18), 210 * 16, 150 * 16);
        arrow(p, QPointF(28.5, 18), QPointF(28.5, 15), kBlue, 2.2);
    });
    icon("preferences-desktop-font", [](QPainter &p) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(25);
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(0, -3, 32, 30), Qt::AlignCenter, QStringLiteral("F"));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(4, 26, 8, 4));
        p.setBrush(kGreen);
        p.drawRect(QRectF(12, 26, 8, 4));
        p.setBrush(kBlue);
        p.drawRect(QRectF(20, 26, 8, 4));
    });
    auto helpIcon = [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        letters(p, QRectF(0, 0, 32, 32), QStringLiteral("?"), Qt::white, 20);
    };
    icon("help-contents", helpIcon);
    icon("help-about", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        letters(p, QRectF(0, 0, 32, 32), QStringLiteral("i"), Qt::white, 20);
    });
    icon("application-exit", [](QPainter &p) {
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(QColor(0xb0, 0x7a, 0x45));
        p.drawRect(QRectF(5.5, 3.5, 14, 25));
        arrow(p, QPointF(14, 16), QPointF(28, 16), kRed, 2.8);
    });
    icon("dialog-cancel", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    });
    for (const int size : {16, 32, 48, 64, 128})
        programIcon(size);
    return 0;
}
