/*
 * Copies Picture3's picture onto Piclan, Picture1 and Picture6, resizes those with autoSize set to
 * the picture's natural size, and gives each life Image23's picture.
 */
#include "window/screens.h"

#include "model/units.h"
#include "window/form1.h"
#include "window/lives.h"

namespace quorindale {

void applySharedPictures(Form1& form)
{
    for (element::Panel* panel : {&form.Piclan, &form.Picture1, &form.Picture6}) {
        panel->picture = form.Picture3.picture;
        if (panel->autoSize) {
            const PictureSize size = naturalSize(panel->picture);
            // twipsPerPixel turns the natural size into the units the window is laid out in.
            panel->width = static_cast<float>(size.width) * twipsPerPixel;
            panel->height = static_cast<float>(size.height) * twipsPerPixel;
        }
    }
    for (int life = 1; life <= lifeCount; ++life)
        form.life(life).picture = form.Image23.picture;
}

} // namespace quorindale
