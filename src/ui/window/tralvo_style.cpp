/*
 * Wraps the desktop style so that only the two toolbar extension icons come from ToolbarIcon;
 * every other standard icon goes to the base style.
 */
#include "ui/window/tralvo_style.h"

#include "ui/window/toolbar_icons.h"

QIcon TralvoStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
      return ToolbarIcon(ToolbarPicture::MoreRight);
    case SP_ToolBarVerticalExtensionButton:
      return ToolbarIcon(ToolbarPicture::MoreDown);
    default:
      return QProxyStyle::standardIcon(icon, option, widget);
  }
}
