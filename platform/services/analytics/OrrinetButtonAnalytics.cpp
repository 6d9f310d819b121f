/*
 * Turns two button clicks into analytics events, each a field-less temporary posted on the spot.
 */
#include "platform/services/analytics/OrrinetButtonAnalytics.h"

#include "platform/services/analytics/AnalyticsEvents.h"

void OrrinetButtonAnalytics::SendClickOnPetitionLink() { OrrinetClickOnPetitionLinkEvent().PostEvent(); }

void OrrinetButtonAnalytics::SendOpenContentEvent() { OrrinetOpenContentEvent().PostEvent(); }
