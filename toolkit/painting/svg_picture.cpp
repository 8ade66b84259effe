#include "toolkit/painting/svg_picture.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>

#include "toolkit/core/worker.h"
#include "toolkit/painting/content_hash.h"
#include "toolkit/painting/image.h"

namespace ui {

namespace {

constexpr char kMagic[] = "HVSVGPIC1";

struct Drawn {
    std::shared_ptr<QPicture> picture;
    Size size;
};

bool startsWithNoCase(QStringView text, QLatin1String prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// A reference that stays in the document: a fragment, a data: URI, or nothing.
bool staysInDocument(QStringView reference) {
    reference = reference.trimmed();
    return reference.isEmpty() || reference.startsWith(u'#') ||
           startsWithNoCase(reference, QLatin1String("data:"));
}

// An href that stays in the document. An inline image is decoded by QtSvg whatever its content (an SVG
// inside would be drawn without this check), so its bytes must be one of the client's raster formats.
bool hrefStaysInDocument(QStringView href) {
    href = href.trimmed();
    if (!staysInDocument(href)) return false;
    if (!startsWithNoCase(href, QLatin1String("data:"))) return true;
    const qsizetype base64 = href.lastIndexOf(QLatin1String("base64,"));
    if (base64 < 0) return true;  // not drawn
    const QByteArray payload = QByteArray::fromBase64(href.mid(base64 + 7).toLatin1());
    return clientImageFormat(payload).has_value();
}

// Every url(...) target in a text (attribute values, style sheets) stays in the document.
bool urlsStayInDocument(QStringView text) {
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0) return true;
        QStringView target = text.mid(at + 4).trimmed();
        if (!target.isEmpty() && (target.front() == u'"' || target.front() == u'\'')) target = target.mid(1);
        if (!target.startsWith(u')') && !staysInDocument(target)) return false;
        from = at + 4;
    }
}

}  // namespace

SvgCheck checkSvgDocument(const QByteArray& svg, const SvgBudget& budget) {
    SvgCheck check;
    const auto refuse = [&check](std::string why) {
        check.problem = "SVG: " + std::move(why);
        return check;
    };
    if (static_cast<std::size_t>(svg.size()) > budget.maxBytes)
        return refuse("the document is larger than " + std::to_string(budget.maxBytes) + " bytes");
    // Read the way QtSvg reads it: without namespace processing, so names are taken as written.
    QXmlStreamReader xml(svg);
    xml.setNamespaceProcessing(false);
    const auto named = [](QStringView qualified, QLatin1String local) {
        return qualified == local || (qualified.endsWith(local) && qualified.size() > local.size() &&
                                      qualified[qualified.size() - local.size() - 1] == u':');
    };
    int insideStyle = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                for (const auto& entity : xml.entityDeclarations()) {
                    if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                        return refuse("the document declares an external entity");
                }
                break;
            case QXmlStreamReader::StartElement:
                if (++check.elements > budget.maxElements)
                    return refuse("the document has more than " + std::to_string(budget.maxElements) +
                                  " elements");
                if (named(xml.qualifiedName(), QLatin1String("style"))) ++insideStyle;
                for (const auto& attribute : xml.attributes()) {
                    if (named(attribute.qualifiedName(), QLatin1String("href")) &&
                        !hrefStaysInDocument(attribute.value()))
                        return refuse("the document refers to something outside it");
                    if (!urlsStayInDocument(attribute.value()))
                        return refuse("the document refers to something outside it");
                }
                break;
            case QXmlStreamReader::EndElement:
                if (named(xml.qualifiedName(), QLatin1String("style")) && insideStyle > 0) --insideStyle;
                break;
            case QXmlStreamReader::Characters:
                if (insideStyle > 0 && (xml.text().contains(QLatin1String("@import"), Qt::CaseInsensitive) ||
                                        !urlsStayInDocument(xml.text())))
                    return refuse("the document refers to something outside it");
                break;
            default:
                break;
        }
    }
    if (xml.hasError()) return refuse("the document is not well-formed XML");
    return check;
}

namespace {

Drawn drawSvg(const QByteArray& svg) {
    if (const SvgCheck check = checkSvgDocument(svg); check.problem) throw SvgLoadError(*check.problem);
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
