#include "grad_blank_hook.h"

TGradBlankPrinter& GradBlankPrinter()
{
    static TGradBlankPrinter printer;
    return printer;
}
