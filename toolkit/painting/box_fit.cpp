#include "toolkit/painting/box_fit.h"

namespace ui {

FittedSizes applyBoxFit(BoxFit fit, Size input, Size output) {
    if (!(input.height > 0) || !(input.width > 0) || !(output.height > 0) || !(output.width > 0))
        return {Size::zero(), Size::zero()};
    Size source, destination;
    switch (fit) {
        case BoxFit::fill:
            source = input;
            destination = output;
            break;
        case BoxFit::contain:
            source = input;
            if (output.width / output.height > source.width / source.height)
                destination = {source.width * output.height / source.height, output.height};
            else
                destination = {output.width, source.height * output.width / source.width};
            break;
        case BoxFit::cover:
            if (output.width / output.height > input.width / input.height)
                source = {input.width, input.width * output.height / output.width};
            else
                source = {input.height * output.width / output.height, input.height};
            destination = output;
            break;
        case BoxFit::fitWidth:
            if (output.width / output.height > input.width / input.height) {
                source = {input.width, input.width * output.height / output.width};
                destination = output;
            } else {
                source = input;
                destination = {output.width, source.height * output.width / source.width};
            }
            break;
        case BoxFit::fitHeight:
            if (output.width / output.height > input.width / input.height) {
                source = input;
                destination = {source.width * output.height / source.height, output.height};
            } else {
                source = {input.height * output.width / output.height, input.height};
                destination = output;
            }
            break;
        case BoxFit::none:
            source = {std::min(input.width, output.width), std::min(input.height, output.height)};
            destination = source;
            break;
        case BoxFit::scaleDown:
            source = input;
            destination = input;
            {
                double aspect = input.width / input.height;
                if (destination.height > output.height) destination = {output.height * aspect, output.height};
                if (destination.width > output.width) destination = {output.width, output.width / aspect};
            }
            break;
    }
    return {source, destination};
}

}  // namespace ui
