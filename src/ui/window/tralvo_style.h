// The desktop's style, with the overflow chevrons of menu bars and toolbars
// drawn by us. The style would load them from image files, and the first
// image read loads the image-format plugins: milliseconds of start-up for a
// picture that shows only when a bar runs out of room.
#pragma once

#include <QProxyStyle>

class TralvoStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
