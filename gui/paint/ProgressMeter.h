#pragma once
// The flat progress meter of the downloads list: a grey frame without corner pixels around a bar
// of the done part on the track.
class QPainter;

void drawProgressMeter(QPainter *p, int x, int y, int width, int height, int total, int done);
