// The program's own icon, drawn rather than shipped: a page of an LNG
// source in its editor colours with a speech bubble for the translation.
#pragma once

#include <QIcon>

QIcon TralvoIcon();
