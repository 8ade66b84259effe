#include "toolkit/painting/svg_picture.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <cstring>

#include "toolkit/core/worker.h"
#include "toolkit/painting/content_hash.h"

namespace ui {

namespace {

constexpr char kMagic[] = "HVSVGPIC1";

struct Drawn {
    std::shared_ptr<QPicture> picture;
    Size size;
};

Drawn drawSvg(const QByteArray& svg) {
    QSvgRenderer renderer;
    if (!renderer.load(svg) || !renderer.isValid())
        throw SvgLoadError("SVG: the document could not be parsed");
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty()) size = renderer.viewBoxF().size();
    if (size.isEmpty()) throw SvgLoadError("SVG: the document has no size");
    auto picture = std::make_shared<QPicture>();
    {
        QPainter p(picture.get());
        renderer.render(&p, QRectF(QPointF(0, 0), size));
    }
    return {picture, Size{size.width(), size.height()}};
}

SvgPictureInfo wrap(std::shared_ptr<QPicture> qp, Size size) {
    PictureRecorder recorder;
    {
        Canvas canvas(recorder, Rect::fromLTWH(0, 0, size.width, size.height));
        canvas.drawWithPainter([qp](QPainter& p) { p.drawPicture(0, 0, *qp); },
                               Rect::fromLTWH(0, 0, size.width, size.height),
                               ContentHash(0x53564750ull).add(static_cast<const void*>(qp.get())).value());
    }
    return {recorder.endRecording(), size};
}

}  // namespace

SvgPictureInfo loadSvgPicture(const QByteArray& svg) {
    Drawn d = drawSvg(svg);
    return wrap(d.picture, d.size);
}

SvgPictureInfo loadSvgPictureFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw SvgLoadError("SVG: cannot read " + path.toStdString());
    return loadSvgPicture(f.readAll());
}

QByteArray compileSvg(const QByteArray& svg) {
    Drawn d = drawSvg(svg);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.writeRawData(kMagic, sizeof(kMagic) - 1);
    s << d.size.width << d.size.height;
    QByteArray data(d.picture->data(), int(d.picture->size()));
    s << data;
    return out;
}

SvgPictureInfo loadCompiledSvg(const QByteArray& compiled) {
    QDataStream s(compiled);
    char magic[sizeof(kMagic) - 1];
    if (s.readRawData(magic, sizeof(magic)) != int(sizeof(magic)) ||
        std::memcmp(magic, kMagic, sizeof(magic)) != 0)
        throw SvgLoadError("SVG: not compiled SVG data");
    double w = 0, h = 0;
    QByteArray data;
    s >> w >> h >> data;
    if (s.status() != QDataStream::Ok || !(w > 0) || !(h > 0))
        throw SvgLoadError("SVG: damaged compiled data");
    auto qp = std::make_shared<QPicture>();
    qp->setData(data.constData(), uint(data.size()));
    if (qp->isNull()) throw SvgLoadError("SVG: damaged compiled data");
    return wrap(qp, Size{w, h});
}

Future<SvgPictureInfo> loadSvgPictureAsync(QByteArray svg) {
    return runOnWorker([svg = std::move(svg)] { return compileSvg(svg); }).then([](QByteArray compiled) {
        return loadCompiledSvg(compiled);
    });
}

}  // namespace ui
