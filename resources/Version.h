// mildan's version numbers, in one place for the version record and anything that shows them.
#ifndef MILDAN_RESOURCES_VERSION_H
#define MILDAN_RESOURCES_VERSION_H

#define MILDAN_VERSION_MAJOR 1
#define MILDAN_VERSION_MINOR 2
#define MILDAN_VERSION_PATCH 0
#define MILDAN_VERSION_BUILD 0

#define MILDAN_STRINGIFY_(x) #x
#define MILDAN_STRINGIFY(x) MILDAN_STRINGIFY_(x)

// "1.2.0.0"
#define MILDAN_FILE_VERSION_TEXT                                                          \
  MILDAN_STRINGIFY(MILDAN_VERSION_MAJOR.MILDAN_VERSION_MINOR.MILDAN_VERSION_PATCH.MILDAN_VERSION_BUILD)
// The version as users see it, major and minor with two digits ("Ｖｅｒｓｉｏｎ 1.20").
#define MILDAN_PRODUCT_VERSION_TEXT "1.20"

#endif
