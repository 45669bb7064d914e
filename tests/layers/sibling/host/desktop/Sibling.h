#pragma once
#include "popups/AlertPopup.h"
