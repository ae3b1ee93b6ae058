FOUNDRY - a design aid for walking war machines
"and RECSHEET, its record-sheet printer"
"Written by the FOUNDRY developers, under the MIT licence"

How to work the screens:
Tab and Shift+Tab move between the controls of a screen.
"Arrows, Page Up, Page Down, Home and End move a scroll bar"
or a list.
Enter or Space presses the highlighted button.
"F10, or Alt with a marked letter, opens the main screen menu."
"Mouse clicks work on buttons, scroll bars, lists and menus too."

Press CONTINUE to start a new design.
