// Draws pivek's program icon MAINICON (a battery with a lightning bolt) and
// writes it as PNG files in five sizes and as a Windows icon file holding all
// five: pivek-16.png ... pivek-256.png and pivek.ico in the given folder;
// or, given sizes, only PNG files of these sizes (the web page's 192 and 512);
// a size written maskable:SIZE gives pivek-maskable-SIZE.png, the icon for
// a home screen that cuts it to any shape: the picture inside the central
// circle that every shape keeps (its radius 40 % of the size) on a square
// background to the edges.
//
//   pivek_icon OUTPUT_FOLDER
//   pivek_icon OUTPUT_FOLDER SIZE... [maskable:SIZE...]

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr int kSizes[] = {256, 48, 32, 24, 16};

// The maskable icon's background, the page's theme colour.
const QColor kMaskableBackground(0xf0, 0xf0, 0xf0);

// The picture on a 256 x 256 grid, scaled to `size` pixels. Its outlines
// reach from 13 to 245 across and from 43 to 227 down; for a maskable icon
// it is centred and shrunk so that the corners of that box lie within the
// safe circle (its half diagonal, 148 grid units, scaled to 38 % of the
// size), on the background.
QImage DrawIcon(int size, bool maskable = false)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(maskable ? kMaskableBackground : QColor(Qt::transparent));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    qreal scale = size / 256.0;
    if (maskable) {
        scale = 0.38 * size / 148.0;
        p.translate(size / 2.0, size / 2.0);
        p.scale(scale, scale);
        p.translate(-129.0, -135.0);
    } else {
        p.scale(scale, scale);
    }
    // Outlines stay at least one pixel wide in the small sizes.
    const qreal outline = qMax<qreal>(14.0, 1.1 / scale);
    const QColor dark(0x26, 0x32, 0x38);

    // The battery: a body lying on its side with the terminal on the right.
    QLinearGradient charge(0, 72, 0, 200);
    charge.setColorAt(0.0, QColor(0x7c, 0xcf, 0x6f));
    charge.setColorAt(1.0, QColor(0x1b, 0x7a, 0x2a));
    p.setPen(QPen(dark, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(charge);
    p.drawRoundedRect(QRectF(20, 68, 196, 132), 24, 24);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(216, 106, 22, 56), 6, 6);

    // The lightning bolt across the body.
    const QPolygonF bolt(
        {{150, 50}, {80, 144}, {124, 144}, {100, 220}, {178, 118}, {134, 118}, {158, 50}});
    p.setPen(QPen(dark, outline * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xe0, 0x3a));
    p.drawPolygon(bolt);
    p.end();
    return image;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An uncompressed icon image: a 32-bit BMP without file header, rows from the
// bottom, followed by the transparency mask (one bit a pixel, set where the
// picture is fully transparent).
QByteArray DibBytes(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
        << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::vector<quint8> mask(maskStride, 0);
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0) mask[x / 8] |= quint8(0x80 >> (x % 8));
        }
        for (quint8 b : mask) out << b;
    }
    return bytes;
}

// The icon file: header, one directory entry per image, then the images;
// the 256-pixel image PNG-compressed, the others as BMP.
QByteArray IcoBytes(const std::vector<QImage>& images)
{
    std::vector<QByteArray> data;
    for (const QImage& image : images) {
        data.push_back(image.width() >= 256 ? PngBytes(image) : DibBytes(image));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(data[i].size()) << offset;
        offset += quint32(data[i].size());
    }
    for (const QByteArray& d : data) out.writeRawData(d.constData(), int(d.size()));
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pivek_icon OUTPUT_FOLDER [SIZE...]\n");
        return 2;
    }
    std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
    std::vector<int> maskableSizes;
    if (argc > 2) {
        sizes.clear();
        for (int i = 2; i < argc; ++i) {
            const std::string_view prefix = "maskable:";
            const bool maskable = std::string_view(argv[i]).substr(0, prefix.size()) == prefix;
            const int size = std::atoi(argv[i] + (maskable ? prefix.size() : 0));
            if (size < 1 || size > 4096) {
                std::fprintf(stderr, "pivek_icon: no icon of size %s\n", argv[i]);
                return 2;
            }
            (maskable ? maskableSizes : sizes).push_back(size);
        }
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "pivek_icon: cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<QImage> images;
    for (int size : sizes) {
        images.push_back(DrawIcon(size));
        const QString name = folder.filePath(QStringLiteral("pivek-%1.png").arg(size));
        if (!WriteFile(name, PngBytes(images.back()))) {
            std::fprintf(stderr, "pivek_icon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    for (int size : maskableSizes) {
        const QString name = folder.filePath(QStringLiteral("pivek-maskable-%1.png").arg(size));
        if (!WriteFile(name, PngBytes(DrawIcon(size, true)))) {
            std::fprintf(stderr, "pivek_icon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    if (argc > 2) return 0;
    const QString ico = folder.filePath(QStringLiteral("pivek.ico"));
    if (!WriteFile(ico, IcoBytes(images))) {
        std::fprintf(stderr, "pivek_icon: cannot write %s\n", qPrintable(ico));
        return 1;
    }
    return 0;
}
