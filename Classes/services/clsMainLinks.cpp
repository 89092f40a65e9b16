/*
 * Hands out the store page address kept in OutsideLinks.
 */
#include "services/OutsideLinks.h"
#include "services/clsMain.h"

std::string clsMain::GetAppStoreLinkFree() {
    return OutsideLinks::kStorePage;
}
