// The other compositing design, measured on the same board: GPU composition through Qt's OpenGL, as an
// OpenGL window would composite each frame. The cards' rasters are textures (uploaded once); a frame
// clears to the background and blends 120 textured quads into a window-sized framebuffer, then waits for
// the GPU to finish. Needs an OpenGL context (on a machine without a display: xvfb-run with
// QT_QPA_PLATFORM=xcb); skipped without one.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QVector4D>
#include <memory>
#include <string>
#include <vector>

#include "cards_board.h"

namespace {

void BM_AllCardsMove_OpenGLComposite(benchmark::State& state) {
    const int dpr = int(state.range(0));
    const QImage raster = cards::cardRaster(dpr);
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        return;
    }
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) {
        state.SkipWithError("the OpenGL context cannot be made current");
        return;
    }
    QOpenGLFunctions* gl = context.functions();
    const int width = 1920 * dpr, height = 1080 * dpr;
    {
        QOpenGLFramebufferObject target(width, height);
        std::vector<std::unique_ptr<QOpenGLTexture>> textures;
        for (int i = 0; i < cards::kCount; ++i) textures.push_back(std::make_unique<QOpenGLTexture>(raster));
        QOpenGLShaderProgram program;
        program.addShaderFromSourceCode(
            QOpenGLShader::Vertex,
            "attribute vec2 corner; varying vec2 uv; uniform vec4 rect;"
            "void main() { uv = corner; gl_Position = vec4(rect.xy + corner * rect.zw, 0.0, 1.0); }");
        program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                        "varying vec2 uv; uniform sampler2D tex;"
                                        "void main() { gl_FragColor = texture2D(tex, uv); }");
        if (!program.link()) {
            state.SkipWithError("the shaders do not link");
            return;
        }
        static const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
        int shift = 0;
        auto frame = [&] {
            target.bind();
            gl->glViewport(0, 0, width, height);
            gl->glClearColor(0xF4 / 255.f, 0xF1 / 255.f, 0xEA / 255.f, 1.f);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            gl->glEnable(GL_BLEND);
            gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied, as the rasters are
            program.bind();
            program.enableAttributeArray("corner");
            program.setAttributeArray("corner", GL_FLOAT, corners, 2);
            for (int i = 0; i < cards::kCount; ++i) {
                const QPointF at = cards::rasterPosition(i, shift) * dpr;
                program.setUniformValue(
                    "rect",
                    QVector4D(float(at.x() / width * 2 - 1), float(at.y() / height * 2 - 1),
                              float(raster.width()) / width * 2, float(raster.height()) / height * 2));
                textures[std::size_t(i)]->bind();
                gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
            gl->glFinish();
        };
        frame();
        for (auto _ : state) {
            shift = shift == 0 ? 10 : 0;
            frame();
        }
        state.SetLabel(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
        for (auto& t : textures) t->destroy();
    }
    context.doneCurrent();
}
BENCHMARK(BM_AllCardsMove_OpenGLComposite)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
